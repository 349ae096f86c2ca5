/*
 * Checks the animator's state machine on controllers built in code: event timing, triggers,
 * transitions, layers and the warnings for unknown names. Most of the stepping is done by hand,
 * with Update on the animator or with whole frames, so each expected count follows from the summed
 * time. Events reach the probe by registered name and may call back into the animator, to set a
 * trigger, take a zero step or play another state, while its own step is still running. The window
 * tests share one controller; the others build their own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;

// Reacts to the window controller's events the way an animated window does.
class WindowProbe final : public engine::Component {
 public:
  int showed = 0;
  int hidden = 0;
  int ticks = 0;
  // When set, Tick plays another state from inside an event, which tests what happens to the rest
  // of that step.
  bool playHidingOnTick = false;

  void ShowedCallback() {
    ++showed;
    Finish();
  }
  // Finish comes before the object is switched off, because frames do not run the animator of an
  // inactive object and the transition would be left waiting.
  void HiddenCallback() {
    ++hidden;
    Finish();
    gameObject().SetActive(false);
  }
  void Tick() {
    ++ticks;
    if (playHidingOnTick) GetComponent<Animator>()->Play("Hiding");
  }

 private:
  // Sets the trigger and takes a zero step, so the transition happens inside the event instead of
  // at the next frame. The zero step moves no time and therefore fires no events of the state it
  // enters.
  void Finish() {
    Animator& animator = *GetComponent<Animator>();
    animator.SetTrigger("AnimationCompleted");
    animator.Update(0.0f);
  }
};

class AnimatorTest : public test::EngineTest {
 protected:
  // The controller knows its event receivers only by name; these registrations tie the names to
  // the probe's methods.
  void SetUp() override {
    engine::ComponentRegistry::Register<WindowProbe>("WindowProbe")
        .Operation("ShowedCallback", &WindowProbe::ShowedCallback)
        .Operation("HiddenCallback", &WindowProbe::HiddenCallback)
        .Operation("Tick", &WindowProbe::Tick);
  }

  // "Shown" (default, looping, ticking at its start and middle), "Showing" and "Hiding", each
  // reporting its end, and leaving on "AnimationCompleted".
  static std::shared_ptr<AnimatorController> WindowController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("AnimationCompleted", AnimatorParameterType::Trigger);
    engine::AnimatorLayer& layer = controller->AddLayer("Base");
    // Added first, so it is the layer's starting state. Its events are added out of time order,
    // 0.5 before 0.
    layer.AddState("Shown", 1.0f, true).AddEvent(0.5f, "Tick").AddEvent(0.0f, "Tick");
    // Event times are fractions of the state's length: 1.0 on this 0.5 s state falls at 0.5 s, its
    // end.
    layer.AddState("Showing", 0.5f).AddEvent(1.0f, "ShowedCallback")
        .AddTransition("Shown").When(AnimatorConditionMode::If, "AnimationCompleted");
    layer.AddState("Hiding", 0.5f).AddEvent(1.0f, "HiddenCallback")
        .AddTransition("Shown").When(AnimatorConditionMode::If, "AnimationCompleted");
    return controller;
  }

  // Called by the tests that need the window, not by SetUp, since the others attach controllers of
  // their own.
  void MakeWindow() {
    auto* object = engine::GameObject::Create("Window");
    animator = object->AddComponent<Animator>();
    probe = object->AddComponent<WindowProbe>();
    animator->SetController(WindowController());
  }

  bool InState(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

  Animator* animator = nullptr;
  WindowProbe* probe = nullptr;
};

TEST_F(AnimatorTest, ShowAndHideRunTheirEndEventsOnceAndLeaveOnTheTrigger) {
  MakeWindow();
  animator->Play("Showing", 0, 0.0f);
  animator->Update(0.0f);
  EXPECT_TRUE(InState("Showing"));
  EXPECT_EQ("Showing", animator->GetCurrentClipName(0));

  // Four steps make 0.4 s, short of the end at 0.5 s. Two more make 0.6 s, well past it, so the
  // result does not hang on how five steps of 0.1 round.
  Frames(4, 0.1f);
  EXPECT_EQ(0, probe->showed);
  Frames(2, 0.1f);
  EXPECT_EQ(1, probe->showed);
  EXPECT_TRUE(InState("Shown")) << "the trigger set inside the event took the transition";
  EXPECT_FALSE(animator->GetBool(Animator::StringToHash("AnimationCompleted"))) << "the transition used it up";
  Frames(10, 0.1f);
  EXPECT_EQ(1, probe->showed);

  animator->Play("Hiding");
  // Again 0.6 s for a 0.5 s state: the end event fires and the callback switches the object off.
  Frames(6, 0.1f);
  EXPECT_EQ(1, probe->hidden);
  EXPECT_FALSE(animator->gameObject().activeSelf());
  Frames(6, 0.1f);
  EXPECT_EQ(1, probe->hidden) << "an inactive object's animator does not run";
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsEveryLoopAndAPlayFromAnEventDropsTheRest) {
  MakeWindow();
  EXPECT_TRUE(InState("Shown")) << "starts in the layer's first state";
  animator->Update(0.0f);
  EXPECT_EQ(0, probe->ticks) << "a zero step fires nothing, not even an event at 0";
  animator->Update(0.0f);
  EXPECT_EQ(0, probe->ticks);
  // The event at 0 was not used up by the zero steps and fires now. Both ends of the step count,
  // and 1.0 and 2.0 are the event at 0 of the next loops.
  animator->Update(2.0f);  // passes 0, 0.5, 1.0, 1.5 and 2.0
  EXPECT_EQ(5, probe->ticks);
  // The normalized time of a looping state keeps growing with each loop instead of wrapping to 0.
  EXPECT_FLOAT_EQ(2.0f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime);

  probe->playHidingOnTick = true;
  // The event at 2.0 fired in the last step and does not fire again, so the count goes from 5 to 6
  // only.
  animator->Update(1.0f);  // the event at 2.5 switches state; the one at 3.0 is dropped
  EXPECT_EQ(6, probe->ticks);
  EXPECT_TRUE(InState("Hiding"));
  // The half second left of the step is dropped too, not carried into Hiding.
  EXPECT_FLOAT_EQ(0.0f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime);

  animator->SetSpeed(0.5f);
  // playHidingOnTick is still set, but the zero step in Finish fires no Tick on entering Shown, so
  // Hiding is not played again from there.
  animator->Update(1.0f);  // Hiding is 0.5 s long: half speed reaches its end
  EXPECT_EQ(1, probe->hidden);
}

TEST_F(AnimatorTest, EventWithoutReceiverAndUnknownNamesAreLogged) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer("Base").AddState("Idle", 1.0f).AddEvent(0.0f, "Nobody");
  auto* object = engine::GameObject::Create("Light");
  auto* lonely = object->AddComponent<Animator>();
  lonely->SetController(controller);
  // The default frame has time in it, so the event at 0 fires and finds no receiver on an object
  // that holds only an Animator.
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AnimationEvent 'Nobody' on 'Light' has no receiver."));

  Frame();
  EXPECT_EQ(1, log.Count(engine::LogLevel::Warning)) << "a non-looping state fires its events once";

  lonely->Play("Missing");
  // An unknown state name leaves the current state as it was.
  EXPECT_TRUE(lonely->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "could not be found"));
  lonely->SetTrigger("Missing");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "does not exist"));
  // One warning each for the missing receiver, the missing state and the missing parameter.
  EXPECT_EQ(3, log.Count(engine::LogLevel::Warning));
}

// Picks the transition of the state it is attached to, as a random transition picker would.
class PickTransition final : public engine::StateMachineBehaviour {
 public:
  int pick = 2;
  // Runs on entering the state, before its transitions are weighed, so the value set here decides
  // which one is taken.
  void OnStateEnter(Animator& animator, const engine::AnimatorStateInfo&, int) override {
    animator.SetInteger("TransitionIndex", pick);
  }
};

TEST_F(AnimatorTest, ParametersDriveTransitionsAfterTheirExitTime) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("TransitionIndex", AnimatorParameterType::Int);
  controller->AddParameter("Speed", AnimatorParameterType::Float).defaultFloat = 1.0f;
  controller->AddParameter("Boost", AnimatorParameterType::Bool);
  // A first layer without transitions, there to show that the second layer moves on its own.
  controller->AddLayer("Base").AddState("Idle", 1.0f);
  engine::AnimatorLayer& lights = controller->AddLayer("Lights");
  engine::AnimatorState& choose = lights.AddState("Choose", 1.0f);
  choose.behaviours.push_back(std::make_shared<PickTransition>());
  // Both transitions wait for half of the 1 s state and differ only in the index they ask for, so
  // the picked 2 must lead to Two.
  choose.AddTransition("One").When(AnimatorConditionMode::Equals, "TransitionIndex", 1.0f).AfterExitTime(0.5f);
  choose.AddTransition("Two").When(AnimatorConditionMode::Equals, "TransitionIndex", 2.0f).AfterExitTime(0.5f);
  lights.AddState("One", 1.0f, true);
  // Has two conditions and no exit time, so it is taken in the first step where both hold.
  lights.AddState("Two", 1.0f, true).AddTransition("Choose")
      .When(AnimatorConditionMode::Greater, "Speed", 2.0f).When(AnimatorConditionMode::If, "Boost");

  auto* lonely = engine::GameObject::Create("Lamp")->AddComponent<Animator>();
  lonely->SetController(controller);
  EXPECT_EQ(2, lonely->GetInteger(Animator::StringToHash("TransitionIndex"))) << "entering ran the behaviour";
  EXPECT_FLOAT_EQ(1.0f, lonely->GetFloat(Animator::StringToHash("Speed")));

  // 0.4 s is before the exit time although the index already matches; the next step reaches 0.6 s
  // and passes it.
  lonely->Update(0.4f);
  EXPECT_TRUE(lonely->GetCurrentAnimatorStateInfo(1).IsName("Choose")) << "before the exit time";
  lonely->Update(0.2f);
  EXPECT_TRUE(lonely->GetCurrentAnimatorStateInfo(1).IsName("Two"));

  // Speed 3 is above 2, but Boost is still false, so the state must stay.
  lonely->SetFloat("Speed", 3.0f);
  lonely->Update(0.1f);
  EXPECT_TRUE(lonely->GetCurrentAnimatorStateInfo(1).IsName("Two")) << "every condition must hold";
  lonely->SetBool("Boost", true);
  lonely->Update(0.1f);
  EXPECT_TRUE(lonely->GetCurrentAnimatorStateInfo(1).IsName("Choose"));

  // Play without a layer finds the first layer that has the state.
  lonely->Play(Animator::StringToHash("One"));
  EXPECT_TRUE(lonely->GetCurrentAnimatorStateInfo(1).IsName("One"));
  EXPECT_TRUE(lonely->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(lonely->HasState(1, Animator::StringToHash("Two")));
  EXPECT_FALSE(lonely->HasState(0, Animator::StringToHash("Two")));

  // The hash is the same on every run: 32-bit FNV-1a.
  EXPECT_EQ(static_cast<int>(0xe40c292cu), Animator::StringToHash("a"));
}

}  // namespace
