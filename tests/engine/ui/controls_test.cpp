/*
 * Drives toggles, sliders and world-space canvases through the UI fixture: each test builds a
 * small scene, runs Frame() so that layout and input take effect, then looks at the controls'
 * state, their change events or the draw calls counted by a null backend. Touch positions are in
 * pixels of a 1080 x 1920 screen, whose middle, at (540, 960), is the canvas origin.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_pipeline.h"
#include "engine/ui/controls.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using test::MakeRect;

using engine::Toggle;
using engine::Vector2;

class ControlsTest : public test::UiTest {
 protected:
  // Builds a 100 x 100 box centred at x, with a smaller check mark as the graphic that shows the
  // toggle's value, and puts the toggle in the group.
  Toggle& MakeToggle(engine::Canvas& canvas, engine::ToggleGroup& group, float x) {
    engine::Image& box = MakeImage(canvas, "Toggle", {x, 0}, {100, 100});
    auto* toggle = box.gameObject().AddComponent<Toggle>();
    toggle->SetGraphic(&MakeImage(box, "Check", {0, 0}, {60, 60}));
    toggle->SetGroup(&group);
    return *toggle;
  }
};

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndClicksSwitchIt) {
  engine::Canvas& canvas = MakeCanvas();
  auto* group = engine::GameObject::Create("Group")->AddComponent<engine::ToggleGroup>();
  Toggle& music = MakeToggle(canvas, *group, -200);
  Toggle& sound = MakeToggle(canvas, *group, 200);
  music.SetIsOn(true);
  int changes = 0;
  sound.onValueChanged().Subscribe([&](bool) { ++changes; });
  Frame();
  // The sound toggle is 200 right of the middle, so 540 + 200 = 740.
  Tap({740, 960});
  EXPECT_TRUE(sound.isOn());
  EXPECT_FALSE(music.isOn());
  EXPECT_FALSE(music.graphic()->enabled()) << "the check mark follows the value";
  Tap({740, 960});
  EXPECT_TRUE(sound.isOn()) << "the group keeps one on";
  // Only the first tap changed the value; the second was refused and raised no event.
  EXPECT_EQ(1, changes);
  group->SetAllowSwitchOff(true);
  Tap({740, 960});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderShowsItsValueAndFollowsADrag) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& track = MakeRect(canvas, "Slider", {0, 0}, {400, 40});
  engine::RectTransform& fillArea = MakeRect(track, "FillArea", {0, 0}, {0, 0}, {0, 0}, {1, 1});
  // The fill starts with no width, its anchors both at x = 0; the slider shows its value by moving
  // the right anchor.
  engine::RectTransform& fill = MakeRect(fillArea, "Fill", {0, 0}, {0, 0}, {0, 0}, {0, 1});
  track.gameObject().AddComponent<engine::Image>();
  auto* slider = track.gameObject().AddComponent<engine::Slider>();
  slider->SetFillRect(&fill);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // Rounds to 3, which is 0.3 of the 0 to 10 range.
  slider->SetValue(2.6f);
  EXPECT_FLOAT_EQ(3.0f, slider->value());
  EXPECT_FLOAT_EQ(0.3f, fill.anchorMax().x);
  float reported = -1;
  slider->onValueChanged().Subscribe([&](float v) { reported = v; });
  Frame();
  // The track is 400 wide and runs from 340 to 740, so 440 is 100 / 400 = 0.25 along, or 2.5
  // before rounding.
  input.Add(Now(), engine::InputEvent::FingerDown(1, {540 - 100, 960}));  // a quarter along
  Frame();
  EXPECT_FLOAT_EQ(2.0f, slider->value()) << "2.5 rounds to even";
  // 740 is the right end of the track, which gives the maximum.
  input.Add(Now(), engine::InputEvent::FingerMove(1, {540 + 200, 960}));
  Frame();
  EXPECT_FLOAT_EQ(10.0f, reported);
  EXPECT_FLOAT_EQ(1.0f, fill.anchorMax().x);
}

TEST_F(ControlsTest, WorldSpaceLabelsFollowTheirCameraAndDisabledCanvasesDrawNothing) {
  engine::NullRenderBackend backend;
  engine::RenderPipeline pipeline{backend};
  auto* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");  // the world canvas has no camera of its own
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetAspect(1080.0f / 1920.0f);
  auto* labels = engine::GameObject::Create("CarLabels");
  labels->transform().SetPosition({0, 1, 10});
  labels->AddComponent<engine::RectTransform>()->SetSizeDelta({2, 1});
  auto* world = labels->AddComponent<engine::Canvas>();
  world->SetRenderMode(engine::RenderMode::WorldSpace);
  labels->AddComponent<engine::GraphicRaycaster>();
  engine::Image& tag = MakeImage(*world, "Tag", {0, 0}, {2, 1});
  Frame();
  pipeline.Render();
  EXPECT_EQ(1, backend.lastFrame().uiDrawCalls);
  // Projects the label's world position to the screen, so the raycast is aimed where the camera
  // shows it.
  const Vector2 over = engine::ToVector2(camera->WorldToScreenPoint({0, 1, 10}));
  EXPECT_EQ(&tag, Ui().Raycast(over));
  camera->transform().SetPosition({0, 0, 20});  // now behind the camera
  Frame();
  pipeline.Render();
  EXPECT_EQ(0, backend.lastFrame().uiDrawCalls);

  // Back where the label was visible, so that the disabled canvas is the only reason left for
  // drawing nothing.
  camera->transform().SetPosition({0, 0, 0});
  world->SetEnabled(false);
  Frame();
  pipeline.Render();
  EXPECT_EQ(0, backend.lastFrame().uiDrawCalls);
  EXPECT_EQ(nullptr, engine::UiSystem::Find()) << "the UI goes with its last canvas";
}

}  // namespace
