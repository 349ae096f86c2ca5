/*
 * Builds a complete UI tree under a given canvas in its constructor and keeps plain pointers to
 * the parts a caller may want to change. The helpers stack up: Rect places a rectangle, Image and
 * Text add a graphic to one, and Button joins an image, a button and a label. Children of the
 * header, grid, column and list get placeholder positions, since layout groups arrange them once a
 * frame runs. The struct destroys none of the objects, so its pointers are good only while the
 * tree lives.
 */
#pragma once
// A typical screen for batching tests and the benchmark: a background, a header row of 5
// buttons, a grid of 15 more, a column of 20 labels and a scroll list of `rows` rows (a panel and
// a label each) in a clipped viewport. Labels are text labels in the game's default font (a
// resource store must be current), so sprites and glyph pages mix as on the game's screens.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_label.h"
#include "tests/engine/ui/ui_builders.h"

namespace test {

struct UiDemoScreen {
  // One sprite shared by the background, buttons, viewport and rows, so all of them draw from the
  // same texture.
  std::shared_ptr<engine::Sprite> panel;
  // Filled in build order: 0 to 4 are the header's, 5 to 19 the grid's, 20 to 39 the column's. Row
  // labels are not kept, and tests rely on these indices.
  std::vector<engine::TextLabel*> labels;  // on buttons and in the column
  std::vector<engine::Button*> buttons;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;

  UiDemoScreen(engine::Canvas& canvas, int rows) {
    // Must come first, because Button reads this member.
    panel = MakeSprite("Sprites", {40, 60, 200, 255});
    // Anchors at opposite corners with a zero size delta fill the canvas. As the first child it
    // lies beneath everything added later.
    Image(canvas, "Background", {0, 0}, {0, 0}, {0, 0}, {1, 1}, panel);
    // The width is relative to the stretched anchors: on a canvas 1080 wide, -40 gives 1040. The
    // top pivot puts the upper edge 20 below the canvas top.
    auto& header = Rect(canvas, "Header", {0, -20}, {-40, 160}, {0, 1}, {1, 1}, {0.5f, 1});
    auto* row = header.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(20);
    row->SetChildControlWidth(true);
    row->SetChildControlHeight(true);
    for (int i = 0; i < 5; ++i) Button(header);
    auto& gridArea = Rect(canvas, "Grid", {0, -200}, {-40, 500}, {0, 1}, {1, 1}, {0.5f, 1});
    auto* grid = gridArea.gameObject().AddComponent<engine::GridLayoutGroup>();
    // Five cells take 5 * 190 + 4 * 20 = 1030 of a 1040 wide area, so 15 buttons make three rows,
    // 3 * 140 + 2 * 20 = 460 high.
    grid->SetCellSize({190, 140});
    grid->SetSpacing({20, 20});
    for (int i = 0; i < 15; ++i) Button(gridArea);
    auto& columnArea = Rect(canvas, "Column", {20, 200}, {300, 900}, {0, 0}, {0, 0}, {0, 0});
    auto* column = columnArea.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(5);
    column->SetChildControlHeight(true);
    column->SetChildControlWidth(true);
    for (int i = 0; i < 20; ++i) labels.push_back(&Text(columnArea, "Label", {0, 0}, {0, 40}, {0.5f, 0.5f}, {0.5f, 0.5f}, "Label " + std::to_string(i)));

    auto& view = Rect(canvas, "Scroll", {-20, 200}, {700, 900}, {1, 0}, {1, 0}, {1, 0});
    // Clips the rows to the viewport, so a long list does not draw over the rest of the screen.
    view.gameObject().AddComponent<engine::RectMask2D>();
    view.gameObject().AddComponent<engine::Image>()->SetSprite(panel);
    scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    // Pinned to the viewport's top edge with a top pivot, so the content grows downwards when the
    // fitter changes its height.
    content = &Rect(view, "Content", {0, 0}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    scroll->SetContent(content);
    auto* list = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(4);
    list->SetChildControlWidth(true);
    list->SetChildForceExpandHeight(false);
    // The height follows the rows: 200 rows of 80 with gaps of 4 come to 16796, far more than the
    // 900 high viewport.
    content->gameObject().AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) {
      engine::Image& rowPanel = Image(*content, "Row", {0, 0}, {0, 80}, {0.5f, 0.5f}, {0.5f, 0.5f}, panel);
      // Anchored to the row's left edge with a centred pivot: 170 minus half of 300 puts the text
      // from 20 to 320.
      Text(rowPanel, "Text", {170, 0}, {300, 40}, {0, 0.5f}, {0, 0.5f}, "Row " + std::to_string(i));
    }
  }

 private:
  static std::shared_ptr<engine::Sprite> MakeSprite(const char* name, engine::Color32 colour) {
    auto texture = std::make_shared<engine::Texture2D>(8, 8);
    texture->name = name;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, colour);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    // Covers the whole 8 by 8 texture, in pixels.
    sprite->rect = {0, 0, 8, 8};
    return sprite;
  }
  static engine::RectTransform& Rect(engine::Component& parent, const char* name, engine::Vector2 position,
                                     engine::Vector2 size, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                     engine::Vector2 pivot) {
    return MakeRect(parent, name, position, size, anchorMin, anchorMax, pivot);
  }
  static engine::Image& Image(engine::Component& parent, const char* name, engine::Vector2 position,
                              engine::Vector2 size, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                              std::shared_ptr<engine::Sprite> sprite) {
    auto* image = Rect(parent, name, position, size, anchorMin, anchorMax, {0.5f, 0.5f}).gameObject().AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    return *image;
  }
  static engine::TextLabel& Text(engine::Component& parent, const char* name, engine::Vector2 position,
                                 engine::Vector2 size, engine::Vector2 anchorMin, engine::Vector2 anchorMax, std::string text) {
    auto* label = Rect(parent, name, position, size, anchorMin, anchorMax, {0.5f, 0.5f}).gameObject().AddComponent<engine::TextLabel>();
    label->SetText(std::move(text));
    label->SetFontSize(32);
    // Labels take no touches, so a touch on a button's text is left to the button beneath.
    label->SetRaycastTarget(false);
    return *label;
  }
  // Not static like the other helpers, since it uses the shared sprite and records what it makes.
  // The label stretches with the button, less 30 across and 60 down: 130 by 60 on a 160 by 120
  // button.
  void Button(engine::Component& parent) {
    engine::Image& background = Image(parent, "Button", {0, 0}, {160, 120}, {0.5f, 0.5f}, {0.5f, 0.5f}, panel);
    buttons.push_back(background.gameObject().AddComponent<engine::Button>());
    labels.push_back(&Text(background, "Label", {0, 0}, {-30, -60}, {0, 0}, {1, 1}, "Button"));
  }
};

}  // namespace test
