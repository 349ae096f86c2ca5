/*
 * Follows windows from showing to shown and from hiding to hidden, using test windows that count
 * their callbacks and write them to a shared journal. On an animated window Show and Hide only
 * start the change, and an end event finishes it on a later tick, so the tests run Settle before
 * checking the result. Some tests also call the end handlers directly, to show that a repeated or
 * late event changes nothing.
 */
#include <gtest/gtest.h>

#include "tests/game/ui/windows/window_fixture.h"

namespace {

using test::g_Journal;

class AnimatedWindowTest : public test::WindowsTest {};

TEST_F(AnimatedWindowTest, ShowsThroughItsAnimationWithInputOffAndFinishesOnALaterTick) {
  auto& window = AddWindow<test::ScreenA>("A");
  window.Show(std::make_shared<test::NamedParameters>("first"));
  EXPECT_TRUE(window.IsActive());
  EXPECT_FALSE(window.IsShowed()) << "showing is not shown";
  EXPECT_FALSE(InputOn(window));
  EXPECT_EQ(1, window.applied);
  EXPECT_EQ(0, window.showed) << "the end event never runs inside Show";
  EXPECT_FLOAT_EQ(0.0f, window.GetComponent<engine::CanvasGroup>()->alpha()) << "the first frame applies at once";

  Settle();
  EXPECT_TRUE(window.IsShowed());
  EXPECT_TRUE(InputOn(window));
  EXPECT_EQ(1, window.showed);
  EXPECT_FLOAT_EQ(1.0f, window.GetComponent<engine::CanvasGroup>()->alpha());

  int hiddenCalls = 0;
  window.Hide([&] { ++hiddenCalls; });
  EXPECT_FALSE(window.IsShowed());
  EXPECT_FALSE(InputOn(window));
  EXPECT_TRUE(window.IsActive()) << "stays active while it hides";
  Settle();
  EXPECT_FALSE(window.IsActive());
  EXPECT_EQ(1, hiddenCalls);
  EXPECT_EQ((std::vector<std::string>{"A.show", "A.apply", "A.showed", "A.hidden"}), g_Journal);
}

TEST_F(AnimatedWindowTest, ShowWithoutParametersAppliesNothing) {
  auto& window = AddWindow<test::ScreenA>("A");
  window.Show(nullptr);
  Settle();
  EXPECT_EQ(0, window.applied);
  EXPECT_TRUE(window.IsShowed());
}

TEST_F(AnimatedWindowTest, OnlyTheLastHideCallbackRunsAndOnlyOnce) {
  auto& window = AddWindow<test::ScreenA>("A");
  window.Show(nullptr);
  Settle();
  int first = 0;
  int second = 0;
  // The second Hide replaces the waiting callback instead of queueing behind it, and the first is
  // dropped uncalled. Both calls belong to one hide, so hidden ends at 1.
  window.Hide([&] { ++first; });
  Frame();
  window.Hide([&] { ++second; });
  Settle();
  EXPECT_EQ(0, first);
  EXPECT_EQ(1, second);
  window.OnHidingAnimationEnded();  // a stray end event after the hide
  EXPECT_EQ(1, second);
  EXPECT_EQ(1, window.hidden);
}

TEST_F(AnimatedWindowTest, ASecondEndOfTheSameShowingIsDropped) {
  auto& window = AddWindow<test::ScreenA>("A");
  window.Show(nullptr);
  Settle();
  window.OnShowingAnimationEnded();  // the event again, or a late one
  EXPECT_EQ(1, window.showed);

  // The count goes from 1 to 2 on the first direct call below; the second call and the clip's own
  // end event during Settle find this showing already finished.
  window.Show(nullptr);  // a new showing finishes once more
  window.OnShowingAnimationEnded();
  window.OnShowingAnimationEnded();
  Settle();
  EXPECT_EQ(2, window.showed);
}

TEST_F(AnimatedWindowTest, AHideDuringTheShowStopsTheShowFromFinishing) {
  auto& window = AddWindow<test::ScreenA>("A");
  window.Show(nullptr);
  // One frame leaves the show under way, so Hide meets a window that is active but not yet shown.
  Frame();
  window.Hide();
  Settle();
  EXPECT_EQ(0, window.showed);
  EXPECT_EQ(1, window.hidden);
  EXPECT_FALSE(window.IsActive());
  EXPECT_FALSE(InputOn(window));
}

// No frame is run here: with no animation to wait for, Show and Hide must finish, callback
// included, before they return.
TEST_F(AnimatedWindowTest, AWindowWithoutAnimatorOrRaycasterShowsAndHidesAtOnce) {
  auto& rect = test::MakeRect(*windowsLayer, "Bare", {0, 0}, {100, 100});
  auto* window = rect.gameObject().AddComponent<test::ScreenB>();
  window->name = "Bare";
  window->Show(nullptr);
  EXPECT_TRUE(window->IsShowed());
  int hidden = 0;
  window->Hide([&] { ++hidden; });
  EXPECT_FALSE(window->IsActive());
  EXPECT_EQ(1, hidden);
}

TEST_F(AnimatedWindowTest, TheBackKeyReachesOnlyTheTopShownWindow) {
  auto& screen = AddWindow<test::ScreenA>("A");
  auto& popup = AddWindow<test::PopupP>("P");
  screen.Show(nullptr);
  popup.Show(nullptr);
  Settle();
  // Both windows are asked after the key-down frame and before the release, while the press is
  // still fresh. The release gets its own frame so that the next call is a new press. The pair is
  // screen first, popup second.
  auto press = [&] {
    input.Add(Now(), engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    Frame();
    const std::pair<bool, bool> seen{screen.BackKeyPressedOnTop(), popup.BackKeyPressedOnTop()};
    input.Add(Now(), engine::InputEvent::KeyUp(engine::KeyCode::Escape));
    Frame();
    return seen;
  };
  EXPECT_EQ(std::make_pair(false, true), press());
  popup.Hide();
  Settle();
  EXPECT_EQ(std::make_pair(true, false), press());
  // Without a Settle the screen is still active and hiding when the key arrives.
  screen.Hide();
  EXPECT_EQ(std::make_pair(false, false), press()) << "not while it hides";
}

}  // namespace
