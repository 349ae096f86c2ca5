/*
 * Checks animator states that play curve clips: that the curves write onto UI components, that end
 * events arrive at the right step, and that bad JSON is refused. The fixture registers the
 * animatable properties and callback names, builds a window holding a panel holding a close
 * button, and gives the Animator the shared window controller. A test plays a state through the
 * stub and steps frames; the curves set values on that tree, and the state's end event calls the
 * stub by name, where a trigger moves the machine on. The last test loads the same controller from
 * an asset file named in a template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/anim_components.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_json.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_tweens.h"
#include "engine/resources/template.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Animator;

// A window's show and hide clips in the controller's JSON form: a fade of the group, a pop of the
// scale, a slide of the panel, a tint of its image and the close button switched on at the end.
constexpr const char* kWindowController = R"({
  "name": "Window",
  "parameters": [{"name": "AnimationCompleted", "type": "Trigger"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Hidden", "length": 0},
    {"name": "Showing", "clip": "Show",
     "events": [{"time": 1.0, "function": "ShowedCallback"}],
     "transitions": [{"to": "Shown", "conditions": [{"mode": "If", "parameter": "AnimationCompleted"}]}]},
    {"name": "Shown", "loop": true, "length": 1.0},
    {"name": "Hiding", "clip": "Hide", "length": 0,
     "events": [{"time": 1.0, "function": "HiddenCallback"}]}
  ]}],
  "clips": [
    {"name": "Show", "curves": [
      {"property": "CanvasGroup.alpha", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}},
      {"property": "Transform.localScale.x", "curve": {"keys": [{"time": 0, "value": 0.5}, {"time": 0.5, "value": 1}]}},
      {"path": "Panel", "property": "RectTransform.anchoredPosition.y", "curve": {"keys": [{"time": 0, "value": -100}, {"time": 0.5, "value": 0}]}},
      {"path": "Panel", "property": "Graphic.color.g", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}},
      {"path": "Panel/Close", "property": "GameObject.active", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.45, "value": 0}, {"time": 0.5, "value": 1}]}}
    ]},
    {"name": "Hide", "curves": [
      {"property": "CanvasGroup.alpha", "curve": {"keys": [{"time": 0, "value": 0}]}}
    ]}
  ]
})";

// Receives the end events through the operation names registered in SetUp, and notes whether a
// callback came while Show or Hide was still running, which the tests require not to happen.
class WindowStub final : public engine::Component {
 public:
  int showed = 0;
  int hidden = 0;
  // Counts both callbacks, not only the showed one: either arriving while inShow is set adds one,
  // so a zero covers Show and Hide alike.
  int showedDuringShow = 0;
  bool inShow = false;

  // As an animated window shows itself: play, then a zero step so the first frame applies.
  void Show() {
    inShow = true;
    GetComponent<Animator>()->Play("Showing", 0);
    GetComponent<Animator>()->Update(0.0f);
    inShow = false;
  }
  // The Hide clip has a single alpha key, 0 at time 0, so the zero step alone makes the group
  // transparent; the end event still waits for a step with time in it.
  void Hide() {
    inShow = true;
    GetComponent<Animator>()->Play("Hiding", 0);
    GetComponent<Animator>()->Update(0.0f);
    inShow = false;
  }
  // Runs inside the animator's own step. The zero step after the trigger takes the transition from
  // Showing to Shown at once, so the state has already changed when the frame ends.
  void ShowedCallback() {
    ++showed;
    if (inShow) ++showedDuringShow;
    GetComponent<Animator>()->SetTrigger("AnimationCompleted");
    GetComponent<Animator>()->Update(0.0f);
  }
  void HiddenCallback() {
    ++hidden;
    if (inShow) ++showedDuringShow;
  }
};

class AnimatorClipsTest : public test::EngineTest {
 protected:
  // The registrations and the tree come before SetController, because curve paths and properties
  // are looked up there: an unknown one is logged during that call and its curve skipped.
  void SetUp() override {
    engine::RegisterUiClipProperties();
    engine::ComponentRegistry::Register<WindowStub>("WindowStub")
        .Operation("ShowedCallback", &WindowStub::ShowedCallback)
        .Operation("HiddenCallback", &WindowStub::HiddenCallback);
    window = engine::GameObject::Create("Window");
    group = window->AddComponent<engine::CanvasGroup>();
    panel = engine::GameObject::Create("Panel");
    // Curve paths start from the Animator's object, so this parent link is what makes "Panel"
    // resolve, and the one below does the same for "Panel/Close".
    panel->transform().SetParent(&window->transform());
    panelRect = panel->AddComponent<engine::RectTransform>();
    panelImage = panel->AddComponent<engine::Image>();
    close = engine::GameObject::Create("Close");
    close->transform().SetParent(&panel->transform());
    animator = window->AddComponent<Animator>();
    stub = window->AddComponent<WindowStub>();
    std::string error;
    auto controller = engine::AnimatorControllerFromJson(engine::ParseJson(kWindowController).value, &error);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a null
    // controller.
    ASSERT_TRUE(controller) << error;
    animator->SetController(controller);
  }

  engine::GameObject* window = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* close = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::RectTransform* panelRect = nullptr;
  engine::Image* panelImage = nullptr;
  Animator* animator = nullptr;
  WindowStub* stub = nullptr;
};

TEST_F(AnimatorClipsTest, ShowClipDrivesUiValuesAndItsEndEventComesOnALaterTick) {
  stub->Show();
  EXPECT_FLOAT_EQ(0.0f, group->alpha()) << "the first frame applies at once";
  EXPECT_FLOAT_EQ(0.5f, window->transform().localScale().x);
  EXPECT_FLOAT_EQ(-100.0f, panelRect->anchoredPosition().y);
  EXPECT_FALSE(close->activeSelf());
  EXPECT_EQ(0, stub->showed);

  // Halfway through the 0.5 s clip. The wide tolerance on alpha checks that it lies between the
  // keys without fixing the shape of the curve; the close button's key holds 0 until 0.45 s, so it
  // is still off.
  Frame(0.25f);
  EXPECT_NEAR(0.5f, group->alpha(), 0.15f) << "between the keys";
  EXPECT_GT(panelRect->anchoredPosition().y, -100.0f);
  EXPECT_GT(panelImage->color().g, 0.0f);
  EXPECT_FALSE(close->activeSelf());

  // The clip reaches 0.5 s, its full length, so the event at normalized time 1.0 fires in this
  // frame. The last keys must be applied even though the callback leaves the state in the same
  // frame, and Shown has no clip that could write them instead.
  Frame(0.25f);
  EXPECT_FLOAT_EQ(1.0f, group->alpha());
  EXPECT_FLOAT_EQ(1.0f, window->transform().localScale().x);
  EXPECT_FLOAT_EQ(0.0f, panelRect->anchoredPosition().y);
  EXPECT_FLOAT_EQ(1.0f, panelImage->color().g);
  EXPECT_TRUE(close->activeSelf());
  EXPECT_EQ(1, stub->showed);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
  // Another 0.75 s in the looping Shown state must not bring the end event of Showing back.
  Frames(3, 0.25f);
  EXPECT_EQ(1, stub->showed);
}

TEST_F(AnimatorClipsTest, StateOfNoLengthEndsOnTheNextTickNotInsideTheCall) {
  stub->Show();
  // Lets the show clip finish first, which leaves alpha at 1, so the 0 checked after Hide can only
  // come from the Hide clip.
  Frames(3, 0.25f);
  stub->Hide();
  EXPECT_EQ(0, stub->hidden) << "not inside Hide, though the state has no length";
  EXPECT_FLOAT_EQ(0.0f, group->alpha());
  Frame(0.0f);
  EXPECT_EQ(0, stub->hidden) << "a frame with no time does not end it either";
  // Any step with time in it passes the end of a state of length 0, so one ordinary frame is
  // enough for the event.
  Frame(1.0f / 60.0f);
  EXPECT_EQ(1, stub->hidden);
  EXPECT_EQ(0, stub->showedDuringShow);
}

TEST(AnimatorControllerJsonTest, MalformedFormsAreRefusedWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each row holds one mistake and a piece of text that the error must contain, so the wording
  // around it can change without breaking the test.
  const Case cases[] = {
      {R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "Nope"}]}]})", "no clip \"Nope\""},
      {R"({"parameters": [{"name": "P", "type": "Vector"}]})", "unknown type \"Vector\""},
      {R"({"layers": [{"states": []}]})", "needs a \"name\""},
      {R"({"clips": [{"name": "C", "curves": [{"property": "CanvasGroup.alpha", "curve": 3}]}]})", "CanvasGroup.alpha"},
      {R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "P", "mode": "Maybe"}]}]}]}]})",
       "unknown condition mode"},
      {R"({"layers": 4})", "must be an array"},
  };
  for (const Case& c : cases) {
    // A fresh string for each row, so that the message of an earlier row cannot satisfy a later
    // one.
    std::string error;
    EXPECT_EQ(nullptr, engine::AnimatorControllerFromJson(engine::ParseJson(c.json).value, &error)) << c.json;
    EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
  }
  std::string error;
  auto controller = engine::AnimatorControllerFromJson(engine::ParseJson(kWindowController).value, &error);
  ASSERT_TRUE(controller);
  // Showing gives no "length" in the JSON, so it takes the time of its clip's last key, 0.5 s. The
  // states keep their order in the JSON: Hidden is 0, Showing 1, Shown 2.
  EXPECT_FLOAT_EQ(0.5f, controller->layers[0].states[1].length) << "the clip's length";
  EXPECT_TRUE(controller->layers[0].states[2].loop);
  EXPECT_EQ(1u, controller->layers[0].states[1].transitions.size());
}

TEST_F(AnimatorClipsTest, UnknownPropertyOrPathIsLoggedAndSkipped) {
  auto controller = std::make_shared<engine::AnimatorController>();
  // One curve has a good path (empty, the animator's own object) and a bad property, the other a
  // known property on a missing child, so each warning has a single cause.
  controller->AddClip("C").AddCurve("", "Light.intensity", engine::AnimationCurve::LinearZeroToOne());
  controller->clips[0].AddCurve("Nowhere", "CanvasGroup.alpha", engine::AnimationCurve::LinearZeroToOne());
  controller->AddLayer("Base").AddState("C", 1.0f);
  animator->SetController(controller);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the unknown property 'Light.intensity'"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a missing object 'Nowhere'"));
  // Running a frame shows that the skipped curves do no harm later: the step adds no error.
  Frame(0.5f);
  EXPECT_EQ(0, log.Count(engine::LogLevel::Error));
}

// A template's Animator names its controller by resource path; a missing one is one error line.
TEST_F(AnimatorClipsTest, TemplateAnimatorLoadsItsControllerByPath) {
  test::AssetFolder assets;
  // In the file the controller sits under an "animatorController" key, and the template names the
  // file without its ".json" ending.
  assets.Write("UI/Animations/Window.json", std::string(R"({"animatorController": )") + kWindowController + "}");
  // The template creates its components by type name, so both sets must be registered before it is
  // instantiated.
  engine::RegisterAnimComponents();
  engine::RegisterUiComponents();
  const auto parsed = engine::Template::Parse(R"({"template": {"name": "Popup", "components": [
      {"type": "CanvasGroup"},
      {"type": "Animator", "fields": {"controller": "UI/Animations/Window"}}]}})", "Test/Popup");
  ASSERT_TRUE(parsed);
  engine::GameObject* popup = parsed->Instantiate(nullptr);
  Animator* loaded = popup->GetComponent<Animator>();
  ASSERT_TRUE(loaded->runtimeAnimatorController());
  // Alpha at 0 proves that the loaded clip is bound to the popup's own group. The popup has no
  // Panel child, but a missing object is only a warning and stays out of the error count below.
  loaded->Play("Showing", 0);
  loaded->Update(0.0f);
  EXPECT_FLOAT_EQ(0.0f, popup->GetComponent<engine::CanvasGroup>()->alpha());

  const auto broken = engine::Template::Parse(R"({"template": {"name": "Broken", "components": [
      {"type": "Animator", "fields": {"controller": "UI/Animations/Missing"}}]}})", "Test/Broken");
  // The good template is instantiated a second time beside the broken one, so the single error
  // counted must come from the missing controller.
  parsed->Instantiate(nullptr);
  broken->Instantiate(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no animator controller at \"UI/Animations/Missing\""));
  EXPECT_EQ(1, log.Count(engine::LogLevel::Error));
}

}  // namespace
