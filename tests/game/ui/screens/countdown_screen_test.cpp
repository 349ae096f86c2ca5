/*
 * Shows the countdown, steps time in small frames and checks which digit is on screen at chosen
 * moments, then changes to another window and checks that the countdown is hidden. A plain stub
 * window registered as "Hud" takes the race screen's place.
 */
#include <gtest/gtest.h>

#include "game/ui/screens/countdown_screen_ui.h"
#include "tests/game/ui/screens/screens_fixture.h"

namespace {

class CountdownScreenTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    countdown = &AddShippedWindow<game::CountdownScreenUI>("CountdownScreenUI");
    next = &AddWindow<test::ScreenA>("Hud");
    controller = &MakeController();
  }

  // The digit on screen: the one active child of the safe area.
  std::string Digit() const {
    // Active names are joined, so two digits at once would read "ThreeTwo" and none an empty
    // string; comparing with one name also proves that the others are off.
    std::string shown;
    for (const char* digit : {"Three", "Two", "One", "Go"})
      if (Active(*countdown, (std::string("Safe/") + digit).c_str())) shown += digit;
    return shown;
  }
  // Adding 0.5 rounds to the nearest frame: 0.9 seconds gives 90 frames even when the float
  // product falls just below 90.
  void RunFor(float seconds) { Frames(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }

  game::CountdownScreenUI* countdown = nullptr;
  test::ScreenA* next = nullptr;
  game::UIController* controller = nullptr;
};

TEST_F(CountdownScreenTest, CountsThreeTwoOneGoAndGivesWayToTheRaceScreen) {
  controller->ChangeScreenUITo(countdown, nullptr, false);
  EXPECT_EQ("Three", Digit());
  struct Step {
    float until;
    const char* digit;
  };
  float at = 0.0f;
  for (const Step& step : {Step{0.5f, "Three"}, Step{1.4f, "Two"}, Step{2.2f, "One"}, Step{2.9f, "Go"}, Step{3.5f, "Go"}}) {
    // The steps hold times since the showing began, so only the difference is run: from 2.2 to 2.9
    // is 70 frames.
    RunFor(step.until - at);
    at = step.until;
    SCOPED_TRACE(step.until);
    EXPECT_EQ(step.digit, Digit());
    EXPECT_TRUE(countdown->IsShowed()) << "shown right after its fade in, so the race screen's change hides it";
  }
  controller->ChangeScreenUITo<test::ScreenA>(nullptr, false);
  Settle();
  EXPECT_EQ(next, controller->CurrentUI());
  EXPECT_FALSE(countdown->IsActive()) << "no countdown left over the race";
}

TEST_F(CountdownScreenTest, ABossRaceStartingAfterThreeSecondsAlsoHidesIt) {
  controller->ChangeScreenUITo(countdown, nullptr, false);
  RunFor(3.0f);
  controller->ChangeScreenUITo<test::ScreenA>(nullptr, false);
  Settle();
  EXPECT_FALSE(countdown->IsActive());
  controller->ChangeScreenUITo(countdown, nullptr, false);
  EXPECT_EQ("Three", Digit()) << "the next showing counts from the start";
}

}  // namespace
