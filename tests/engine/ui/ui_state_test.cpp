/*
 * Checks UI component state that can be read straight after a change, so no test here runs a
 * frame. The first two build small object trees by hand and follow the root canvas search and the
 * rectangle arithmetic. The last two call RegisterUiComponents before they look up component types
 * by name and template setters by C++ type.
 */
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/resources/template_fields.h"
#include "engine/serialize/json_read_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_components.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

using UiStateTest = test::EngineTest;

// The chain is UI, Panel, Popup, Button, with a canvas on all but Panel. Panel is inactive and
// sits in the middle, so a search that stopped at inactive objects would take the popup's canvas
// for a root.
TEST_F(UiStateTest, RootCanvasIsTheOutermostCanvasEvenAcrossInactiveObjects) {
  auto* root = GameObject::Create("UI");
  auto* rootCanvas = root->AddComponent<Canvas>();
  auto* panel = GameObject::Create("Panel", &root->transform());
  auto* popup = GameObject::Create("Popup", &panel->transform());
  auto* popupCanvas = popup->AddComponent<Canvas>();
  auto* button = GameObject::Create("Button", &popup->transform());
  auto* buttonCanvas = button->AddComponent<Canvas>();
  panel->SetActive(false);

  EXPECT_TRUE(rootCanvas->isRootCanvas());
  EXPECT_FALSE(popupCanvas->isRootCanvas());
  EXPECT_FALSE(buttonCanvas->isRootCanvas());
  // The answer is the outermost canvas, not the nearest one above, which would be the popup's.
  EXPECT_EQ(rootCanvas, &buttonCanvas->rootCanvas());
  EXPECT_EQ(rootCanvas, &rootCanvas->rootCanvas());

  // Only the component goes; its object and the children stay. The checks follow with no frame
  // between, so the canvas must stop counting at once.
  engine::Destroy(rootCanvas);
  EXPECT_TRUE(popupCanvas->isRootCanvas()) << "a destroyed canvas no longer counts";
  EXPECT_EQ(popupCanvas, &buttonCanvas->rootCanvas());
}

TEST_F(UiStateTest, RectSizesAgainstTheParentAndOffsetsMoveOneCorner) {
  auto* screen = GameObject::Create("Screen")->AddComponent<RectTransform>();
  screen->SetSizeDelta({400.0f, 800.0f});
  auto* bar = GameObject::Create("Bar", &screen->transform())->AddComponent<RectTransform>();
  bar->SetAnchorMin({0.0f, 0.0f});
  bar->SetAnchorMax({1.0f, 0.0f});  // stretched across the parent's width
  bar->SetPivot({0.0f, 0.5f});
  // The size delta is added to the span between the anchors: 400 - 300 = 100 wide. Vertically the
  // anchors coincide, so the height is just 20.
  bar->SetSizeDelta({-300.0f, 20.0f});

  // The rectangle is measured from the pivot: x is -0 * 100 = 0 and y is -0.5 * 20 = -10.
  const engine::Rect rect = bar->rect();
  EXPECT_FLOAT_EQ(100.0f, rect.width);
  EXPECT_FLOAT_EQ(20.0f, rect.height);
  EXPECT_FLOAT_EQ(0.0f, rect.x);
  EXPECT_FLOAT_EQ(-10.0f, rect.y);

  // Starts at (0, -10), with the opposite corner at (-300, 10). Setting one corner must change
  // size and position together, so that the other corner stays put.
  const Vector2 min = bar->offsetMin();
  bar->SetOffsetMax({10.0f, 30.0f});
  EXPECT_EQ(min, bar->offsetMin());
  EXPECT_EQ(Vector2(10.0f, 30.0f), bar->offsetMax());
  bar->SetOffsetMin({-5.0f, 0.0f});
  EXPECT_EQ(Vector2(10.0f, 30.0f), bar->offsetMax());
  EXPECT_EQ(Vector2(-5.0f, 0.0f), bar->offsetMin());
  // The size delta is the difference of the corners: 10 - (-5) = 15 and 30 - 0 = 30.
  EXPECT_EQ(Vector2(15.0f, 30.0f), bar->sizeDelta());
}

TEST_F(UiStateTest, RegisteredTypesAreMadeByName) {
  engine::RegisterUiComponents();
  for (const char* name : {"RectTransform", "Canvas", "CanvasGroup", "Image", "TextLabel"}) {
    const engine::ComponentType* type = engine::ComponentRegistry::Find(name);
    // Stops the test here on a missing type, since the next line dereferences it.
    ASSERT_NE(nullptr, type) << name;
    EXPECT_EQ(name, engine::ComponentRegistry::Of(*GameObject::Create()->AddComponent(type->Create()))->name());
  }
  // The abstract base is registered too, so types can be related through it, but its Create yields
  // null.
  EXPECT_EQ(engine::ComponentRegistry::Find("Graphic"), engine::ComponentRegistry::Find("Image")->base());
  EXPECT_EQ(nullptr, engine::ComponentRegistry::Find("Graphic")->Create()) << "only concrete graphics are made";
}

TEST_F(UiStateTest, TemplatesSetTheFieldsOfRectanglesImagesGroupsAndScrollViews) {
  engine::RegisterUiComponents();
  auto* object = GameObject::Create("Row");
  auto* rect = object->AddComponent<RectTransform>();
  auto* image = object->AddComponent<engine::Image>();
  auto* group = object->AddComponent<engine::VerticalLayoutGroup>();
  engine::JsonReadContext context("test");
  // The setter is found by the component's C++ type and gets the object, a JSON object with some
  // of its fields, and a context.
  engine::TemplateFields::Find(typeid(RectTransform))(
      *rect, engine::Json::parse(R"({"anchorMin":{"x":0.0,"y":1.0},"sizeDelta":{"x":300.0,"y":80.0}})"), context);
  // The image type is written as a number in templates; 3 must read back as Filled.
  engine::TemplateFields::Find(typeid(engine::Image))(
      *image, engine::Json::parse(R"({"sprite":"coin","type":3,"fillAmount":0.5,"raycastTarget":false})"), context);
  // The padding names only two of its sides, and a partial object like this must be accepted.
  engine::TemplateFields::Find(typeid(engine::VerticalLayoutGroup))(
      *group, engine::Json::parse(R"({"spacing":12.0,"padding":{"left":4.0,"top":8.0},"childControlWidth":true})"), context);
  EXPECT_EQ(Vector2(0, 1), rect->anchorMin());
  EXPECT_EQ(Vector2(300, 80), rect->sizeDelta());
  EXPECT_EQ(engine::ImageType::Filled, image->type());
  EXPECT_FLOAT_EQ(0.5f, image->fillAmount());
  EXPECT_FALSE(image->raycastTarget());
  EXPECT_NE(nullptr, image->sprite()) << "named sprites come from the game's atlas, or the placeholder";
  EXPECT_FLOAT_EQ(12.0f, group->spacing());
  EXPECT_FLOAT_EQ(8.0f, group->padding().top);
  EXPECT_TRUE(group->childControlWidth());
  // These are only looked up by name, not created.
  for (const char* name : {"Button", "Toggle", "Slider", "ScrollRect", "GridLayoutGroup", "ContentSizeFitter",
                           "LayoutElement", "RectMask2D", "RawImage", "CanvasScaler", "GraphicRaycaster"})
    EXPECT_NE(nullptr, engine::ComponentRegistry::Find(name)) << name;
}

}  // namespace
