/*
 * Drives fake finger events through the input system to the input controller and its player-car
 * module, then checks what reaches a fake car and the pressed-state event. Events are queued with
 * the current time and take effect only when a frame runs, so a test alternates sending with
 * stepping. The swipe tests reuse the same feed but tick their recognizer by hand after each
 * frame. The controller, the parameters and the car source are reached globally, so the fixture
 * sets them up before a test begins.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "game/data/the.h"
#include "game/race/input/horizontal_swipe_gesture_recognizer.h"
#include "game/race/input/input_controller.h"
#include "game/race/input/player_car_control_input_module.h"
#include "game/race/input/player_car_controls.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/framework/framework_test.h"

namespace {

using engine::InputEvent;
using game::InputController;
using game::PlayerCarControlInputModule;

// Stands in for the real car by counting requests and keeping the lateral amounts in order, so
// tests can check both how often and by how much the module steered.
class FakePlayerCar final : public game::IPlayerCarControls {
 public:
  void EnableCarAcceleration() override { ++accelerations; }
  void StartStopping() override { ++stops; }
  void ChangeLaterOffsetByAmountAndEnableAcceleration(float amount) override { lateralChanges.push_back(amount); }

  int accelerations = 0;
  int stops = 0;
  std::vector<float> lateralChanges;
};

// The source lambda captures nothing, so it finds the current fixture's car through this pointer.
FakePlayerCar* g_car = nullptr;

// Seconds per frame. Slide checks multiply by it: 3 m/s becomes 0.3 m in one tick.
constexpr float kFrame = 0.1f;

// A finger driven frame by frame; the controller ticks on the Input layer.
class TouchInputTest : public test::FrameworkTest {
 protected:
  TouchInputTest() : input(source) {
    assets.Write("Parameters/GlobalGameParameters.json", "{}");
    game::GlobalGameParameters& parameters = game::The::GlobalGameParameters();
    parameters.SwipeLengthToOffsetByOneUnit = 1.0f;  // one metre per reference pixel
    // Distance from the screen centre maps linearly onto the speed range below: at 100 px the
    // slide is 1 m/s, at 300 px 3 m/s, at 500 px 5 m/s. Closer than 100 px there is no slide.
    parameters.ConstantLateralOffsetScreenXPositionRange = {100.0f, 500.0f};
    parameters.ConstantLateralOffsetChangingSpeedRange = {1.0f, 5.0f};
    g_car = &car;
    game::PlayerCarControls::SetSource([]() -> game::IPlayerCarControls* { return g_car; });
    framework::AddToUpdate(framework::EUpdateLayer::Input, &controller());
    game::The::EventManager().PlayerInputStateChanged.Subscribe([this](bool pressed) { pressedEvents.push_back(pressed); });
    // Also runs one frame, so the screen size is known before a test sends its first touch.
    ScreenWidth(1080);
  }
  ~TouchInputTest() override {
    // The source is removed while the car still exists, since members are destroyed only after
    // this body ends.
    game::PlayerCarControls::SetSource(nullptr);
    g_car = nullptr;
  }

  static InputController& controller() { return InputController::Instance(); }

  // Leaves the car module selected and ticking but runs no frame, so the first touch a test queues
  // is handled by its own next frame.
  void StartDriving() {
    controller().SetIdleInputModule();
    controller().SetIsActive(true);
    controller().SetInputModule<PlayerCarControlInputModule>();
  }
  // Each event is seen in the next frame.
  void Send(const InputEvent& event) { source.Add(engine.time().unscaledTime, event); }
  void ScreenWidth(int width) {
    Send(InputEvent::ScreenSize(width, 1920));
    Frame(kFrame);
  }
  // The three touch helpers share finger id 1 and a fixed y, so a test describes one finger moving
  // purely sideways.
  void Down(float x) { Send(InputEvent::FingerDown(1, {x, 500.0f})); }
  void Move(float x) { Send(InputEvent::FingerMove(1, {x, 500.0f})); }
  void Up(float x) { Send(InputEvent::FingerUp(1, {x, 500.0f})); }

  test::AssetFolder assets;
  // Must stay declared above the input system: members are built in declaration order, and the
  // constructor hands this source to it.
  engine::ScriptedInputSource source;
  engine::InputSystem input;
  FakePlayerCar car;
  std::vector<bool> pressedEvents;
};

TEST_F(TouchInputTest, ATapAcceleratesUntilTheFingerIsLifted) {
  StartDriving();
  // Drops any stop asked for while the module was being set, so the later count covers this tap
  // alone.
  car.stops = 0;
  Down(540.0f);
  // Three held frames give one acceleration: it is asked for on the press, not on each tick.
  Frames(3, kFrame);
  EXPECT_EQ(car.accelerations, 1);
  EXPECT_EQ(car.stops, 0);
  Up(540.0f);
  Frame(kFrame);
  // With the frame that sees the release, this makes three ticks with the finger up, hence three
  // stops.
  Frames(2, kFrame);
  EXPECT_EQ(pressedEvents, (std::vector<bool>{true, false}));
  EXPECT_EQ(car.stops, 3) << "stopping is asked every tick while the finger is up";
  EXPECT_TRUE(car.lateralChanges.empty());
}

TEST_F(TouchInputTest, SmallMovesAddUpUntilHalfAReferencePixel) {
  StartDriving();
  Down(500.0f);
  Frame(kFrame);
  // A drag of 0.4 is under the half-pixel threshold, so nothing is sent, but it must not be
  // forgotten.
  Move(500.4f);
  Frame(kFrame);
  EXPECT_TRUE(car.lateralChanges.empty());
  Move(500.8f);
  Frame(kFrame);
  ASSERT_EQ(car.lateralChanges.size(), 1u);
  // The full 0.8 from the press point is sent, not just the last 0.4, so a slow drag loses no
  // distance.
  EXPECT_NEAR(car.lateralChanges[0], 0.8f, 1e-4f);
}

TEST_F(TouchInputTest, DragsAreMeasuredOnAReferenceScreen) {
  // Twice the 1080 reference width, so the 2 px drag below counts as 1 reference pixel, or 1 m to
  // the left.
  ScreenWidth(2160);
  StartDriving();
  Down(1000.0f);
  Frame(kFrame);
  Move(998.0f);
  Frame(kFrame);
  ASSERT_EQ(car.lateralChanges.size(), 1u);
  EXPECT_NEAR(car.lateralChanges[0], -1.0f, 1e-5f);
}

TEST_F(TouchInputTest, HoldingOnTheSideOfTheLastDragKeepsSliding) {
  StartDriving();
  // 300 reference pixels right of the centre: half-way through the range, 3 m/s.
  Down(830.0f);
  Frame(kFrame);
  EXPECT_TRUE(car.lateralChanges.empty()) << "no drag yet";
  Move(840.0f);
  Frame(kFrame);
  // The finger rests at 840, so these two frames add only the constant slide of 0.3 m each, after
  // the 10 m of the drag itself.
  Frames(2, kFrame);
  ASSERT_EQ(car.lateralChanges.size(), 3u);
  EXPECT_NEAR(car.lateralChanges[0], 10.0f, 1e-4f);
  EXPECT_NEAR(car.lateralChanges[1], 3.0f * kFrame, 1e-4f);
  EXPECT_NEAR(car.lateralChanges[2], 3.0f * kFrame, 1e-4f);

  // After a drag to the left the same place does nothing.
  car.lateralChanges.clear();
  Move(839.0f);
  Frames(3, kFrame);
  ASSERT_EQ(car.lateralChanges.size(), 1u);
  EXPECT_NEAR(car.lateralChanges[0], -1.0f, 1e-4f);

  // Left of the centre after a drag to the left slides left; inside the range minimum nothing.
  car.lateralChanges.clear();
  // The first change is the drag itself. The finger then rests 500 px left of the centre at 540,
  // which gives the top speed of 5 m/s, so the second change is -0.5 m.
  Move(40.0f);
  Frames(2, kFrame);
  ASSERT_EQ(car.lateralChanges.size(), 2u);
  EXPECT_NEAR(car.lateralChanges[1], -5.0f * kFrame, 1e-4f);
  car.lateralChanges.clear();
  // Both moves are queued before a frame runs and come out as a single change. The finger then
  // rests at 480, 60 px from the centre and under the 100 px minimum, so no slide follows.
  Move(540.0f);
  Move(480.0f);
  Frames(3, kFrame);
  EXPECT_EQ(car.lateralChanges.size(), 1u);
}

TEST_F(TouchInputTest, NothingReachesTheModuleWhileInactive) {
  StartDriving();
  Down(540.0f);
  Frame(kFrame);
  controller().SetIsActive(false);
  // The finger lifts while the controller is inactive. The module must not hear of it yet, but
  // must not miss it either, or it would go on treating the finger as down.
  Up(540.0f);
  Frames(2, kFrame);
  EXPECT_EQ(pressedEvents, (std::vector<bool>{true}));
  controller().SetIsActive(true);
  Frame(kFrame);
  EXPECT_EQ(pressedEvents, (std::vector<bool>{true, false})) << "the release is seen on the next active tick";
}

TEST_F(TouchInputTest, ModulesAreMadeOnceAndLeavingTheCarModuleStopsTheCar) {
  PlayerCarControlInputModule& first = controller().SetInputModule<PlayerCarControlInputModule>();
  // Setting the module that is already current still takes it through its disable hook, which is
  // why one release event and one stop appear although the instance is the same. No frame runs
  // here, so the hooks act inside the call.
  PlayerCarControlInputModule& again = controller().SetInputModule<PlayerCarControlInputModule>();
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(&controller().CurrentInputModule(), &first);
  EXPECT_EQ(pressedEvents, (std::vector<bool>{false})) << "its disable hook ran";
  EXPECT_EQ(car.stops, 1);
  controller().SetIdleInputModule();
  EXPECT_EQ(pressedEvents, (std::vector<bool>{false, false}));
  EXPECT_EQ(car.stops, 2);
}

TEST_F(TouchInputTest, NamesTheCurrentModule) {
  controller().SetInputModule<PlayerCarControlInputModule>();
  controller().DebugCurrentInputModuleName();
  EXPECT_TRUE(log.Contains("CurrentInputModule: <b>PlayerCarControlInputModule</b>"));
}

class SwipeTest : public TouchInputTest {
 protected:
  // The limits are 0.3 s of holding and 100 px of travel.
  SwipeTest() : recognizer(0.3f, 100.0f) {
    recognizer.HorizontalSwipePerformed.Subscribe([this](bool right) { swipes.push_back(right); });
  }
  // The recognizer ticks after the frame's input, as its owner would.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Half frames of 0.05 s give several steps within the 0.3 s limit.
      Frame(kFrame / 2.0f);
      recognizer.Update(kFrame / 2.0f);
    }
  }
  void MoveTo(float x, float y) { Send(InputEvent::FingerMove(1, {x, y})); }

  game::HorizontalSwipeGestureRecognizer recognizer;
  std::vector<bool> swipes;
};

TEST_F(SwipeTest, AQuickSideDragRaisesOnceWhenFarEnough) {
  Send(InputEvent::FingerDown(1, {100.0f, 100.0f}));
  Tick();
  // 80 px across and 20 px up is about 82 px, still short of 100. The next move reaches it, and
  // the one after that must not raise a second swipe for the same touch.
  MoveTo(180.0f, 120.0f);
  Tick();
  EXPECT_TRUE(swipes.empty());
  MoveTo(200.0f, 130.0f);  // 104 px from the start
  Tick();
  MoveTo(250.0f, 140.0f);
  Tick();
  EXPECT_EQ(swipes, (std::vector<bool>{true}));
}

TEST_F(SwipeTest, ASlowDragRaisesNothing) {
  Send(InputEvent::FingerDown(1, {100.0f, 100.0f}));
  Tick(6);  // 0.3 s held
  // 150 px would be far enough, but six ticks of 0.05 s have already used up the time limit.
  MoveTo(250.0f, 100.0f);
  Tick();
  EXPECT_TRUE(swipes.empty());
}

TEST_F(SwipeTest, ADragStraightUpIsDroppedAtItsFirstMove) {
  Send(InputEvent::FingerDown(1, {100.0f, 100.0f}));
  Tick();
  // A first move with no sideways part rules out the whole touch, so the later 150 px to the side
  // does not count, though it is long enough and in time.
  MoveTo(100.0f, 110.0f);
  Tick();
  MoveTo(250.0f, 110.0f);
  Tick();
  EXPECT_TRUE(swipes.empty());
}

TEST_F(SwipeTest, TheDirectionIsTheWholeDisplacement) {
  Send(InputEvent::FingerDown(1, {300.0f, 100.0f}));
  Tick();
  MoveTo(360.0f, 100.0f);
  Tick();
  // The finger first goes 60 px right, then ends 110 px left of where it started. Measured from
  // the start, that is a swipe to the left, reported as false.
  MoveTo(190.0f, 100.0f);
  Tick();
  EXPECT_EQ(swipes, (std::vector<bool>{false}));
}

}  // namespace
