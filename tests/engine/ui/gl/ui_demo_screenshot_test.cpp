// Every control on one screen, drawn with the game's icon atlas and fonts: buttons (one not
// interactable), a toggle, a slider, fills, a 200-row scroll list, a text in each of the 12
// languages of the developer menu and the whole atlas page. Left as ui_demo.png in the test's
// build folder; a few sampled pixels check that images and text landed where the layout says.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_pipeline.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/text_label.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using test::MakeRect;

using engine::Color;
using engine::Color32;
using engine::RectTransform;
using engine::Vector2;

constexpr int kWidth = 540;  // half the reference 1080 x 1920
constexpr int kHeight = 960;

// Owns the window, the GL backend and the pipeline for one rendered screen, with helpers that add
// sprites, labels and buttons to rectangles. Where no offscreen GLES context can be made, the test
// is skipped, not failed.
class UiDemoScreenshotTest : public test::UiTest {
 protected:
  void SetUp() override {
    SetScreen(kWidth, kHeight);
    // Has to be set before the window is created, since SDL picks its video driver when video
    // starts.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      window = std::make_unique<engine::GlWindow>(engine::GlWindowSettings{"ui demo", kWidth, kHeight, false, false});
      backend = std::make_unique<engine::GlRenderBackend>(*window);
    } catch (const engine::GlWindowError& e) {
      // Leaves SetUp() early and skips the test body, but TearDown() still runs, so it must cope
      // with pointers that were never filled.
      GTEST_SKIP() << "No offscreen GLES 3.0 here: " << e.what();
    }
    pipeline = std::make_unique<engine::RenderPipeline>(*backend);
    engine::FontLibrary::Reset();
  }
  // Takes things down in the reverse of the order they were built: the scene first, then the
  // pipeline, which was given the backend, then the backend, which was given the window.
  void TearDown() override {
    engine.Shutdown();
    pipeline.reset();
    backend.reset();
    window.reset();
    engine::FontLibrary::Reset();
  }

  // Adds an Image with a sprite from the atlas. Sliced is meant for frames and panels drawn at
  // other sizes than their own, whose borders should not stretch with the middle.
  engine::Image& Sprite(RectTransform& rect, const char* sprite, bool sliced = false) {
    auto* image = rect.gameObject().AddComponent<engine::Image>();
    image->SetSprite(atlas->GetSprite(sprite));
    if (sliced) image->SetType(engine::ImageType::Sliced);
    return *image;
  }
  // Labels are no raycast targets, so a touch on a caption reaches the control underneath it.
  engine::TextLabel& Text(RectTransform& rect, const std::string& text, float size, Color colour = Color::white,
                          engine::TextAlignment alignment = engine::TextAlignment::Center) {
    auto* label = rect.gameObject().AddComponent<engine::TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return *label;
  }
  // The caption also names the object, which is how the pixel checks later find "Buttons/Play".
  // The label's anchors span the whole button, so it follows the button's size, 4 units above its
  // middle.
  engine::Button& Button(RectTransform& parent, const char* sprite, const char* text) {
    RectTransform& rect = MakeRect(parent, text, {0, 0}, {230, 110});
    Sprite(rect, sprite, true);
    auto* button = rect.gameObject().AddComponent<engine::Button>();
    Text(MakeRect(rect, "Label", {0, 4}, {0, 0}, {0, 0}, {1, 1}), text, 40);
    return *button;
  }

  // Members are initialised in the order they are declared: the store has to come before the
  // atlas, which is loaded through it.
  engine::ResourceStore store{engine::AssetRoots::Find()};
  std::shared_ptr<const engine::SpriteAtlas> atlas = store.Load<engine::SpriteAtlas>(engine::SpriteAtlas::kDefaultPath);
  std::unique_ptr<engine::GlWindow> window;
  std::unique_ptr<engine::GlRenderBackend> backend;
  std::unique_ptr<engine::RenderPipeline> pipeline;
};

TEST_F(UiDemoScreenshotTest, EveryControlTheTwelveLanguagesAndTheIconAtlas) {
  ASSERT_NE(nullptr, atlas) << "the icon atlas is built with the game";
  engine::Canvas& canvas = MakeCanvas("Demo", 0, true);
  auto* back = MakeRect(canvas, "Background", {0, 0}, {0, 0}, {0, 0}, {1, 1}).gameObject().AddComponent<engine::Image>();
  // The red part is about 25 of 255, far below the 150 that the text check at the end counts as
  // bright.
  back->SetColor({0.10f, 0.12f, 0.22f, 1.0f});
  Text(MakeRect(canvas, "Title", {0, -20}, {0, 90}, {0, 1}, {1, 1}, {0.5f, 1}), "<b>UI toolkit</b> <color=#FEC300>demo</color>", 64);

  // A row of buttons, the last one not interactable.
  RectTransform& buttons = MakeRect(canvas, "Buttons", {0, -130}, {-40, 110}, {0, 1}, {1, 1}, {0.5f, 1});
  auto* row = buttons.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  row->SetSpacing(16);
  row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // Buttons keep their own width of 230. Four of them with three gaps of 16 take 968 units, which
  // fits the row's 1040.
  row->SetChildForceExpandWidth(false);
  Button(buttons, "button_green", "Play");
  Button(buttons, "button_blue", "Shop");
  Button(buttons, "button_red", "Close");
  Button(buttons, "button_grey", "Locked").SetInteractable(false);

  // Toggle, slider, a horizontal progress fill and a radial one.
  RectTransform& controls = MakeRect(canvas, "Controls", {0, -270}, {-40, 120}, {0, 1}, {1, 1}, {0.5f, 1});
  auto* controlRow = controls.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  controlRow->SetSpacing(30);
  controlRow->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  controlRow->SetChildForceExpandWidth(false);
  RectTransform& toggleRect = MakeRect(controls, "Toggle", {0, 0}, {100, 100});
  Sprite(toggleRect, "panel_light", true);
  auto* toggle = toggleRect.gameObject().AddComponent<engine::Toggle>();
  toggle->SetGraphic(&Sprite(MakeRect(toggleRect, "Check", {0, 0}, {80, 80}), "check"));
  toggle->SetIsOn(true);
  RectTransform& sliderRect = MakeRect(controls, "Slider", {0, 0}, {360, 60});
  Sprite(sliderRect, "progress_frame", true);
  // Anchored to the slider's left edge over its full height; the slider then moves the right
  // anchor to its value. At 0.65 the anchors span 234 of the 360 units, and the size of -12 leaves
  // a fill 222 wide.
  RectTransform& fill = MakeRect(sliderRect, "Fill", {0, 0}, {-12, -12}, {0, 0}, {0, 1});
  Sprite(fill, "progress_fill", true);
  auto* slider = sliderRect.gameObject().AddComponent<engine::Slider>();
  slider->SetFillRect(&fill);
  slider->SetValue(0.65f);
  RectTransform& bar = MakeRect(controls, "Progress", {0, 0}, {200, 40});
  engine::Image& barFill = Sprite(bar, "progress_fill");
  barFill.SetType(engine::ImageType::Filled);
  barFill.SetFillMethod(engine::FillMethod::Horizontal);
  // Shows the left or right 40% of the bar, 80 of its 200 units, by cutting the sprite instead of
  // squeezing it.
  barFill.SetFillAmount(0.4f);
  RectTransform& dial = MakeRect(controls, "Timer", {0, 0}, {110, 110});
  engine::Image& dialFill = Sprite(dial, "star");
  // No fill method is set here, so the star uses the image's default one.
  dialFill.SetType(engine::ImageType::Filled);
  dialFill.SetFillAmount(0.7f);

  // The twelve languages of the developer menu.
  RectTransform& languages = MakeRect(canvas, "Languages", {20, -420}, {500, 900}, {0, 1}, {0, 1}, {0, 1});
  auto* column = languages.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(4);
  column->SetChildControlWidth(true);
  // The labels are created with zero size, so the column has to give them their width and height;
  // without that they would have no room of their own.
  column->SetChildControlHeight(true);
  column->SetChildForceExpandHeight(false);
  // Besides Latin and Cyrillic letters, these need Japanese, Chinese and Korean glyphs, Devanagari
  // with its joined forms, and Arabic, which is joined and runs from right to left.
  const char* texts[] = {"English: Play", "Русский: Играть", "Deutsch: Spielen", "Français: Jouer",
                         "Español: Jugar", "Italiano: Gioca", "Português: Jogar", "日本語: プレイ",
                         "简体中文: 开始游戏", "한국어: 플레이", "हिन्दी: खेलें", "العربية: العب"};
  for (const char* text : texts) Text(MakeRect(languages, "Language", {0, 0}, {0, 0}), text, 44, Color::white, engine::TextAlignment::Left);

  // A scroll list of 200 rows beside them, clipped to its viewport.
  RectTransform& view = MakeRect(canvas, "List", {-20, -420}, {500, 900}, {1, 1}, {1, 1}, {1, 1});
  Sprite(view, "panel", true);
  view.gameObject().AddComponent<engine::RectMask2D>();
  // Anchored to the top of the viewport with its pivot on the top edge, so the content grows
  // downwards as rows are added.
  RectTransform& content = MakeRect(view, "Content", {0, 0}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
  auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  scroll->SetContent(&content);
  auto* list = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  list->SetPadding({12, 12, 12, 12});
  list->SetSpacing(8);
  list->SetChildControlWidth(true);
  list->SetChildForceExpandHeight(false);
  // Takes the content's height from its rows: 200 x 90, plus 199 gaps of 8, plus 24 of padding,
  // makes 19616 units against a viewport of 900.
  content.gameObject().AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 1; i <= 200; ++i) {
    RectTransform& rowRect = MakeRect(content, "Row", {0, 0}, {0, 90});
    Sprite(rowRect, "panel_light", true);
    // The coin covers 14 to 78 from the row's left edge, so the text can start at 96.
    Sprite(MakeRect(rowRect, "Coin", {14, 0}, {64, 64}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}), "coin");
    // As wide as the row less 110; starting at 96, it ends 14 short of the right edge, matching
    // the coin's margin.
    Text(MakeRect(rowRect, "Text", {96, 0}, {-110, 0}, {0, 0}, {1, 1}, {0, 0.5f}), "Row " + std::to_string(i), 40,
         Color{0.15f, 0.15f, 0.2f, 1.0f}, engine::TextAlignment::Left);
  }

  // The whole icon atlas page.
  auto* page = MakeRect(canvas, "Atlas", {0, 20}, {520, 520}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0})
                   .gameObject().AddComponent<engine::RawImage>();
  page->SetTexture(atlas->page());

  // Layout has to place everything before the render, and the sampled positions below are read
  // from the same layout.
  Frame();
  Frame();
  pipeline->Render();
  std::vector<Color32> pixels;
  int w = 0, h = 0;
  backend->ReadScreen(pixels, w, h);
  // Written before the pixels are checked, so the picture is there to look at when one of those
  // checks fails.
  ASSERT_TRUE(engine::WritePng("ui_demo.png", w, h, pixels));
  std::printf("UI demo: %d draw calls, %zu quads, written to ui_demo.png\n", pipeline->lastFrameStats().uiDrawCalls,
              Ui().batcher().list().vertices.size() / 4);

  // Pixels lie row by row: with a width of 540, the point (100, 50) is at 50 x 540 + 100 = 27100.
  // There is no range check, so points have to be on the screen.
  auto at = [&](Vector2 p) { return pixels[static_cast<size_t>(static_cast<int>(p.y) * w + static_cast<int>(p.x))]; };
  // Finds an object by its path of names under the canvas and averages two opposite corners. The
  // result is used directly as a pixel position.
  auto centre = [&](const char* path) {
    engine::Vector3 corners[4];
    canvas.transform().Find(path)->gameObject().GetComponent<RectTransform>()->GetWorldCorners(corners);
    return (engine::ToVector2(corners[0]) + engine::ToVector2(corners[2])) * 0.5f;
  };
  // Sampled 40 pixels left of the middle to miss the caption. The button is 115 pixels wide at
  // this half scale, so the point is still about 17 pixels inside its edge.
  const Color32 play = at(centre("Buttons/Play") + Vector2(-40, 0));
  // Compares two channels with a margin instead of an exact colour, so shading in the sprite
  // doesn't matter.
  EXPECT_GT(play.g, play.r + 30) << "the green button";
  const Color32 shop = at(centre("Buttons/Shop") + Vector2(-40, 0));
  EXPECT_GT(shop.b, shop.r + 30) << "the blue button";
  // Text: the language column holds many pixels brighter than the background.
  int bright = 0;
  // Looks at 200 x 400 pixels around the middle of the column, which is 250 x 450 pixels on this
  // screen, so the list beside it isn't counted.
  const Vector2 text = centre("Languages");
  for (int y = -200; y < 200; ++y)
    for (int x = -100; x < 100; ++x) bright += at(text + Vector2(static_cast<float>(x), static_cast<float>(y))).r > 150;
  // 1000 of 80,000 samples is a little over 1%: enough to show that text was drawn, without
  // depending on exact glyph shapes.
  EXPECT_GT(bright, 1000);
  // With 200 rows, each with a panel, a coin and a label, this only holds if quads are batched
  // together instead of drawn one control at a time.
  EXPECT_LE(pipeline->lastFrameStats().uiDrawCalls, 8);
  // The content is far taller than the viewport, as worked out at the size fitter.
  EXPECT_TRUE(scroll->verticalScrollbarNeeded());
}

}  // namespace
