// The UI pass under SDL's offscreen driver; skipped where no GLES 3.0 context can be made. Sampled
// pixels show each image where the layout put it; the frame is left as ui_screenshot.png in the
// test's build folder to be looked at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/texture2d.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using test::MakeRect;

using engine::Color32;
using engine::Vector2;

constexpr int kWidth = 216;  // a fifth of the reference 1080 x 1920
constexpr int kHeight = 384;

class UiScreenshotTest : public test::UiTest {
 protected:
  void SetUp() override {
    SetScreen(kWidth, kHeight);
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      window = std::make_unique<engine::GlWindow>(engine::GlWindowSettings{"ui", kWidth, kHeight, false, false});
      backend = std::make_unique<engine::GlRenderBackend>(*window);
    } catch (const engine::GlWindowError& e) {
      GTEST_SKIP() << "No offscreen GLES 3.0 here: " << e.what();
    }
    pipeline = std::make_unique<engine::RenderPipeline>(*backend);
  }
  void TearDown() override {
    engine.Shutdown();
    pipeline.reset();
    backend.reset();
    window.reset();
  }

  static std::shared_ptr<engine::Sprite> Solid(Color32 colour) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, colour);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, 4, 4};
    return sprite;
  }
  engine::Image& Solid(engine::RectTransform& rect, Color32 colour) {
    auto* image = rect.gameObject().AddComponent<engine::Image>();
    image->SetSprite(Solid(colour));
    return *image;
  }
  static bool Near(Color32 a, Color32 b) { return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12; }

  std::unique_ptr<engine::GlWindow> window;
  std::unique_ptr<engine::GlRenderBackend> backend;
  std::unique_ptr<engine::RenderPipeline> pipeline;
};

TEST_F(UiScreenshotTest, ImagesLandWhereTheLayoutSaysAndMasksClipThem) {
  const Color32 blue{30, 60, 200, 255}, red{220, 30, 30, 255}, green{30, 200, 60, 255}, yellow{240, 220, 20, 255},
                magenta{230, 20, 230, 255}, cyan{20, 220, 230, 255};
  engine::Canvas& canvas = MakeCanvas("Screen", 0, true);
  Solid(MakeRect(canvas, "Background", {0, 0}, {0, 0}, {0, 0}, {1, 1}), blue);
  // A column of three 400-unit squares from the top-left corner (80 pixels each at this size).
  engine::RectTransform& column = MakeRect(canvas, "Column", {0, 0}, {400, 1200}, {0, 1}, {0, 1}, {0, 1});
  auto* group = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  for (Color32 c : {red, green, yellow}) Solid(MakeRect(column, "Square", {0, 0}, {10, 10}), c);
  // The lower right quarter clips a tall magenta panel to itself.
  engine::RectTransform& view = MakeRect(canvas, "View", {0, 0}, {0, 0}, {0.5f, 0}, {1, 0.5f});
  view.gameObject().AddComponent<engine::RectMask2D>();
  Solid(MakeRect(view, "Panel", {0, 0}, {0, 2000}, {0, 0}, {1, 0}, {0.5f, 0}), magenta);
  // A render texture that a camera clears to cyan, shown by a raw image at the bottom left.
  auto target = std::make_shared<engine::RenderTexture>();
  target->width = target->height = 32;
  auto* camera = engine::GameObject::Create("PreviewCamera")->AddComponent<engine::Camera>();
  camera->SetTargetTexture(target);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(cyan.ToColor());
  MakeRect(canvas, "Preview", {0, 0}, {300, 300}, {0, 0}, {0, 0}, {0, 0})
      .gameObject().AddComponent<engine::RawImage>()->SetTexture(target);

  Frame();
  pipeline->Render();
  std::vector<Color32> pixels;
  int w = 0, h = 0;
  backend->ReadScreen(pixels, w, h);
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * w + x)]; };
  EXPECT_TRUE(engine::WritePng("ui_screenshot.png", w, h, pixels));

  EXPECT_LE(pipeline->lastFrameStats().uiDrawCalls, 8);
  EXPECT_TRUE(Near(red, at(40, 344)));
  EXPECT_TRUE(Near(green, at(40, 264)));
  EXPECT_TRUE(Near(yellow, at(40, 184)));
  EXPECT_TRUE(Near(blue, at(150, 300))) << "background beside the column";
  EXPECT_TRUE(Near(magenta, at(162, 96))) << "inside the mask";
  EXPECT_TRUE(Near(blue, at(162, 250))) << "the panel is cut at the mask's top";
  EXPECT_TRUE(Near(cyan, at(20, 20))) << "the raw image shows the camera's texture";
}

}  // namespace
