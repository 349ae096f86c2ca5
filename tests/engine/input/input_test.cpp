/*
 * Drives InputSystem from a scripted source and checks what the static Input and Screen calls
 * report after each frame. Events are queued with times from In(), Step() advances the clock by
 * one frame so that the due ones are delivered, and the test then reads the result. Began, Ended
 * and the button and key edges last for one frame, so the number of steps between checks matters.
 * The last test runs without the fixture and reads the defaults.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input_source.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

constexpr float kDelta = 1.0f / 60.0f;

class InputTest : public test::EngineTest {
 protected:
  ScriptedInputSource source;
  // Declared after source because members are built in declaration order and the system takes the
  // source in its constructor.
  InputSystem input{source};

  // An event added with this time arrives in frame `frame` (1-based) of 60 fps stepping.
  static double In(int frame) { return (frame - 0.5) * kDelta; }
  // Has to step by the same kDelta that In() uses. In(3) is 2.5 frames, halfway between the ends
  // of frames 2 and 3, so rounding cannot move an event into a neighbouring frame.
  void Step() { Frame(kDelta); }
};

TEST_F(InputTest, MouseLeftButtonIsOneFingerAcrossFrames) {
  source.Add(In(1), InputEvent::MouseDown(0, {100, 200}));
  source.Add(In(3), InputEvent::MouseMove({130, 190}));
  source.Add(In(3), InputEvent::MouseMove({140, 180}));
  source.Add(In(4), InputEvent::MouseUp(0, {150, 180}));

  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch touch = Input::GetTouch(0);
  EXPECT_EQ(touch.fingerId, 0);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(touch.position, (Vector2{100, 200}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Step();
  touch = Input::GetTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Stationary);
  EXPECT_EQ(touch.deltaPosition, Vector2::zero);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Step();  // two moves in one frame add up
  touch = Input::GetTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Moved);
  EXPECT_EQ(touch.position, (Vector2{140, 180}));
  // The moves are (30, -10) and (10, -10), measured from where the touch stood at the end of the
  // previous frame.
  EXPECT_EQ(touch.deltaPosition, (Vector2{40, -20}));
  EXPECT_EQ(Input::mousePosition(), (Vector2{140, 180}));

  Step();
  // A released touch is still listed for the frame in which it ends. The release event carries a
  // position of its own, so it adds a last movement of 150 - 140 = 10.
  ASSERT_EQ(Input::touchCount(), 1);
  touch = Input::GetTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Ended);
  EXPECT_EQ(touch.position, (Vector2{150, 180}));
  EXPECT_EQ(touch.deltaPosition, (Vector2{10, 0}));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, OnlyTheLeftButtonTouches) {
  source.Add(In(1), InputEvent::MouseMove({5, 6}));
  source.Add(In(1), InputEvent::MouseDown(1, {5, 6}));
  source.Add(In(1), InputEvent::MouseDown(7, {5, 6}));  // not a known button
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // Unknown button numbers read as not pressed, unlike GetTouch, which throws on a bad index.
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_EQ(Input::mousePosition(), (Vector2{5, 6}));
}

// Source ids such as 501 are not passed on. Here 501 becomes 0 and 502 becomes 1; 501 ends in
// frame 3 and is gone in frame 4, so the mouse gets 0 in frame 5 while 502 keeps 1.
TEST_F(InputTest, FingersGetTheLowestFreeIdAndKeepIt) {
  // Added out of order on purpose: the queue delivers by time.
  source.Add(In(3), InputEvent::FingerUp(501, {10, 10}));
  source.Add(In(1), InputEvent::FingerDown(501, {10, 10}));
  source.Add(In(2), InputEvent::FingerDown(502, {20, 20}));
  source.Add(In(5), InputEvent::MouseDown(0, {30, 30}));

  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  Step();  // the mouse takes the freed id
  ASSERT_EQ(Input::touchCount(), 2);
  // The list is in order of arrival, not of id: the mouse has id 0 but stands behind the older
  // finger with id 1. Code that follows a finger must match fingerId, not the index.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{30, 30}));
  EXPECT_TRUE(source.finished());
}

TEST_F(InputTest, TapWithinOneFrameBeginsThenEnds) {
  source.Add(In(1), InputEvent::FingerDown(9, {1, 2}));
  source.Add(In(1), InputEvent::FingerUp(9, {1, 2}));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // Both events arrive in this frame, but the end is held back to the next one, so a reader that
  // looks once per frame sees the tap begin.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CanceledTouchLeavesNextFrame) {
  source.Add(In(1), InputEvent::FingerDown(4, {1, 2}));
  source.Add(In(2), InputEvent::FingerCancel(4));
  source.Add(In(2), InputEvent::FingerMove(4, {50, 50}));  // after the cancel: ignored
  Frames(2, kDelta);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // A cancel event has no position, so the last known one stays.
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{1, 2}));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchesBeyondTheLimitAreIgnored) {
  // The <= queues one finger more than fits, and that one must be dropped.
  for (int finger = 0; finger <= InputState::kMaxTouches; ++finger)
    source.Add(In(1), InputEvent::FingerDown(finger, {1, 1}));
  Step();
  EXPECT_EQ(Input::touchCount(), InputState::kMaxTouches);
  EXPECT_THROW(Input::GetTouch(InputState::kMaxTouches), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, BackKeyIsDownForOneFrameOnly) {
  for (KeyCode key : {KeyCode::Escape, KeyCode::Back}) {
    // Counted from the current frame because both keys run on the same clock: the first key uses
    // frames 1 to 5, so the second starts at 6.
    const int first = Time::frameCount() + 1;
    source.Add(In(first), InputEvent::KeyDown(key));
    source.Add(In(first), InputEvent::KeyDown(key));  // a repeat does not press again
    // Sent two frames later while the key is still held, so it must not count as a new press
    // either.
    source.Add(In(first + 2), InputEvent::KeyDown(key));
    source.Add(In(first + 3), InputEvent::KeyUp(key));
    const bool wantBack[] = {true, false, false, false, false};
    const bool wantHeld[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i) {
      Step();
      EXPECT_EQ(Input::backKeyDown(), wantBack[i]) << static_cast<int>(key) << " frame " << i;
      EXPECT_EQ(Input::GetKey(key), wantHeld[i]) << static_cast<int>(key) << " frame " << i;
      EXPECT_EQ(Input::GetKeyUp(key), i == 3) << static_cast<int>(key) << " frame " << i;
    }
  }
  // Count is the bound of the enum, not a key, and reads as not held.
  EXPECT_FALSE(Input::GetKey(KeyCode::Count));
}

TEST_F(InputTest, ScreenSizeAndSafeAreaFollowTheSource) {
  Step();
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));

  source.Add(In(2), InputEvent::ScreenSize(1080, 1920, 420.0f));
  Step();
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  // Without a safe area event the safe area covers the whole screen and follows a change of size.
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
  EXPECT_FLOAT_EQ(Screen::dpi(), 420.0f);

  source.Add(In(3), InputEvent::SafeArea({0, 60, 1080, 1780}));
  Step();
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 60, 1080, 1780}));
  // A safe area event leaves the screen size alone.
  EXPECT_EQ(Screen::height(), 1920);
}

// A plain TEST has no InputSystem member, so the static calls must answer from defaults.
TEST(InputWithoutSystem, ReadsAnIdleDefaultScreen) {
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::backKeyDown());
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
}

}  // namespace
}  // namespace engine
