// The race HUD window: laps or progress by the race's lap count, the lap pulse, speed and its
// gauge, the place label, the level number, and what it listens to only while it is active.
#include <gtest/gtest.h>

#include "engine/serialize/record.h"
#include "engine/ui/image.h"
#include "framework/ui/progress_bar_widget.h"
#include "game/race/cars/car_actor.h"
#include "game/ui/hud/lap_indicator_ui.h"
#include "game/ui/hud/level_number_indicator.h"
#include "game/ui/hud/place_text.h"
#include "game/ui/hud/player_place_indicator.h"
#include "tests/game/ui/hud/hud_fixture.h"
#include "tests/support/allocations/allocation_counter.h"

namespace test {
namespace {

// Drives the race HUD from outside and reads back what its child objects show. Window parameters
// decide which parts are visible and their starting values, and global events then change the
// speed, lap, progress and place. Some results are there as soon as an event returns, such as the
// speed text, while the lap pulse and the progress bar need frames to run. The HUD has to be shown
// before the events are raised, because it listens only while active.
constexpr const char* kLapText = "Safe/LapCounter/Label";
constexpr const char* kSpeedText = "Safe/Speed/Value";

// Builds the full marked-up string, so a comparison covers the sizes as well as the numbers.
// LapText(2, 3) is a coloured 2 at 100% followed by /3 at 60%.
std::string LapText(int current, int total, const char* size = "100") {
  return std::string("<color=#FEC300><size=") + size + "%>" + std::to_string(current) + "</color><size=60%>/" +
         std::to_string(total);
}

TEST_F(HudTest, LapCountDecidesBetweenProgressBarAndLapCounter) {
  struct Case {
    int laps;
    bool counter;
  };
  // The switch lies between 1 and 2 laps: 0 and 1 give the progress bar, 2 and more the counter.
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
    SCOPED_TRACE(c.laps);
    game::GameplayScreenUI& hud = MakeHud();
    Show(hud, 4, c.laps);
    EXPECT_EQ(Child(hud, "Safe/LapCounter").activeSelf(), c.counter);
    EXPECT_EQ(Child(hud, "Safe/ProgressBar").activeSelf(), !c.counter);
    if (c.counter) {
      // The counter shows the lap being driven, so it starts at 1 with no lap completed.
      EXPECT_EQ(Text(hud, kLapText), LapText(1, c.laps));
    }
    engine::Destroy(&hud.gameObject());
  }
}

TEST_F(HudTest, CompletedLapPulsesTheNextAndTheFinishingLapChangesNothing) {
  game::GameplayScreenUI& hud = MakeHud();
  Show(hud, 4, 3);
  // The event carries the number of completed laps, so 1 of 3 moves the counter on to lap 2.
  Events().LapCompletedByPlayer.Invoke(1);
  Frames(3);
  const std::string pulsing = Text(hud, kLapText);
  EXPECT_NE(pulsing, LapText(2, 3)) << "the size moves along the curve";
  // Only the end of the string is matched, because the size in front of it is changing during the
  // pulse.
  EXPECT_NE(pulsing.find(">2</color><size=60%>/3"), std::string::npos) << pulsing;
  Frames(60);  // past the pulse: the curve ends at the default size
  EXPECT_EQ(Text(hud, kLapText), LapText(2, 3));

  Events().LapCompletedByPlayer.Invoke(2);
  Frames(60);
  EXPECT_EQ(Text(hud, kLapText), LapText(3, 3));
  // Completing lap 3 of 3 must not show a lap 4. Five frames later the text is still at its
  // default size, so no pulse has started either.
  Events().LapCompletedByPlayer.Invoke(3);
  Frames(5);
  EXPECT_EQ(Text(hud, kLapText), LapText(3, 3));
}

TEST_F(HudTest, NewShowingStopsAPulseOfTheLastRace) {
  game::GameplayScreenUI& hud = MakeHud();
  Show(hud, 4, 3);
  Events().LapCompletedByPlayer.Invoke(1);
  Frame();
  // The new record is applied in the middle of the pulse, without hiding the HUD first. If the old
  // pulse ran on through the next 60 frames, it could write its own lap over the fresh 1 of 2.
  hud.ApplyWindowParameters(std::make_shared<game::GameplayScreenUIParameters>(4, 2, true));
  Frames(60);
  EXPECT_EQ(Text(hud, kLapText), LapText(1, 2));
}

TEST_F(HudTest, SpeedShowsWholeKilometresAndFillsAgainstTheTierTopSpeed) {
  struct Case {
    int maxSpeed;
    float speed;
    const char* text;
    float fill;
  };
  game::GameplayScreenUI& hud = MakeHud();
  Show(hud, 4, 1);
  auto* fill = Child(hud, "Safe/Speed/Gauge/Fill").GetComponent<engine::Image>();
  EXPECT_EQ(Text(hud, kSpeedText), "0");
  // The text drops the fraction, so 87.9 reads 87, and the fill is speed over top speed: 87.9 /
  // 200 = 0.4395. The fill is held between 0 and 1, so 250 / 200 = 1.25 gives 1 and -3 gives 0,
  // while the text keeps the real value. A top speed of 0 gives an empty gauge.
  for (const Case& c : {Case{200, 87.9f, "87", 87.9f / 200.0f}, Case{200, 250.0f, "250", 1.0f}, Case{200, 0.4f, "0", 0.002f},
                        Case{200, -3.0f, "-3", 0.0f}, Case{0, 50.0f, "50", 0.0f}}) {
    SCOPED_TRACE(c.speed);
    // The gauge takes its scale from the current player car, so each case makes its car current
    // before raising the event.
    MakePlayerCar(c.maxSpeed);
    Events().PlayerCarSpeedChanged.Invoke(c.speed);
    EXPECT_EQ(Text(hud, kSpeedText), c.text);
    EXPECT_NEAR(fill->fillAmount(), c.fill, 1e-5f);
  }
}

TEST_F(HudTest, SpeedEveryFrameAllocatesNothing) {
  game::GameplayScreenUI& hud = MakeHud();
  Show(hud, 4, 1);
  MakePlayerCar(220);
  // These calls warm up the label before the count is taken, so one-time allocations are not
  // charged to the loop below.
  for (int i = 0; i < 10; ++i) Events().PlayerCarSpeedChanged.Invoke(100.0f + static_cast<float>(i));
  const int64_t before = AllocationCount();
  // The speeds run from 0 to 199 * 1.3 = 258.7, past the top speed of 220, so the full gauge is
  // covered too.
  for (int i = 0; i < 200; ++i) Events().PlayerCarSpeedChanged.Invoke(static_cast<float>(i) * 1.3f);
  EXPECT_EQ(AllocationCount() - before, 0);
}

TEST_F(HudTest, ProgressEasesTheBarWhileShownAndStartsFromZeroEachShowing) {
  game::GameplayScreenUI& hud = MakeHud();
  Show(hud, 4, 1);
  auto* bar = Child(hud, "Safe/ProgressBar").GetComponent<framework::ProgressBarWidget>();
  Events().LevelProgressChanged.Invoke(0.5f);
  EXPECT_EQ(bar->NormalizedValue(), 0.0f) << "only the target moves at once";
  Frames(6, 0.05f);
  EXPECT_GT(bar->NormalizedValue(), 0.0f);
  // Six frames of 0.05 s make 0.3 s, and at one bar a second that allows at most 0.3.
  EXPECT_LE(bar->NormalizedValue(), 0.3f + 1e-4f) << "at most one bar a second";
  Frames(60, 0.05f);
  EXPECT_NEAR(bar->NormalizedValue(), 0.5f, 0.01f);
  // A target beyond the end of the bar must not push it past 1, even with 4 s to get there.
  Events().LevelProgressChanged.Invoke(1.7f);
  Frames(80, 0.05f);
  EXPECT_LE(bar->NormalizedValue(), 1.0f);

  hud.Hide();
  Frames(20);
  ASSERT_FALSE(hud.gameObject().activeSelf());
  Show(hud, 4, 1);
  EXPECT_EQ(bar->NormalizedValue(), 0.0f);
  // No new progress is sent, so a target or velocity left from the last showing would move the bar
  // during this half second.
  Frames(10, 0.05f);
  EXPECT_EQ(bar->NormalizedValue(), 0.0f) << "the damper starts again from 0, with no velocity";
}

TEST_F(HudTest, ListensOnlyWhileActive) {
  // Counts are taken before the HUD exists and compared as differences, so other listeners do not
  // disturb the test.
  const size_t progress = Events().LevelProgressChanged.subscriberCount();
  const size_t speed = Events().PlayerCarSpeedChanged.subscriberCount();
  const size_t laps = Events().LapCompletedByPlayer.subscriberCount();
  const size_t places = Events().PlayerCarPlaceInRaceChanged.subscriberCount();
  const size_t crashes = Events().CarCollidedWithObstacle.subscriberCount();
  game::GameplayScreenUI& hud = MakeHud();
  Show(hud, 4, 2);
  Show(hud, 4, 2);  // shown again: still one subscription each
  EXPECT_EQ(Events().LevelProgressChanged.subscriberCount(), progress + 1);
  EXPECT_EQ(Events().PlayerCarSpeedChanged.subscriberCount(), speed + 1);
  EXPECT_EQ(Events().LapCompletedByPlayer.subscriberCount(), laps + 1);
  EXPECT_EQ(Events().PlayerCarPlaceInRaceChanged.subscriberCount(), places + 1);
  EXPECT_EQ(Events().CarCollidedWithObstacle.subscriberCount(), crashes + 1);
  hud.Hide();
  Frames(20);
  EXPECT_EQ(Events().LevelProgressChanged.subscriberCount(), progress);
  EXPECT_EQ(Events().PlayerCarSpeedChanged.subscriberCount(), speed);
  EXPECT_EQ(Events().LapCompletedByPlayer.subscriberCount(), laps);
  EXPECT_EQ(Events().PlayerCarPlaceInRaceChanged.subscriberCount(), places);
  EXPECT_EQ(Events().CarCollidedWithObstacle.subscriberCount(), crashes);
  Show(hud, 4, 2);
  // Destroying a HUD that is still shown has to unsubscribe it as well, without a Hide first.
  engine::Destroy(&hud.gameObject());
  EXPECT_EQ(Events().PlayerCarSpeedChanged.subscriberCount(), speed);
  EXPECT_EQ(Events().CarCollidedWithObstacle.subscriberCount(), crashes);
}

TEST_F(HudTest, ForeignRecordIsLoggedAndChangesNothing) {
  game::GameplayScreenUI& hud = MakeHud();
  Show(hud, 4, 3);
  // The base record is not the type this window expects, so it must be refused with the 3-lap
  // setup left intact.
  hud.ApplyWindowParameters(std::make_shared<game::UIWindowParameters>());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameplayScreenUI]"));
  EXPECT_TRUE(Child(hud, "Safe/LapCounter").activeSelf());
  Events().LapCompletedByPlayer.Invoke(1);
  Frames(60);
  EXPECT_EQ(Text(hud, kLapText), LapText(2, 3)) << "the last good record still counts the laps";
}

TEST_F(HudTest, PlaceStartsLastAndFollowsTheStandingsWithItsSuffix) {
  struct Case {
    int place;
    const char* suffix;
  };
  for (const Case& c : {Case{1, "st"}, Case{2, "nd"}, Case{3, "rd"}, Case{4, "th"}, Case{11, "th"}, Case{12, "th"},
                        Case{13, "th"}, Case{21, "th"}, Case{0, "th"}, Case{-1, "th"}})
    EXPECT_STREQ(game::PlaceSuffix(c.place), c.suffix) << c.place;

  // This indicator is built by hand to show the component's own format, which the HUD's template
  // overrides.
  engine::RectTransform& plain = MakeRect(*canvas, "PlainPlace", {0, 0}, {200, 80});
  auto* plainLabel = plain.gameObject().AddComponent<engine::TextLabel>();
  auto* plainPlace = plain.gameObject().AddComponent<game::PlayerPlaceIndicator>();
  plainPlace->SetPlaceText(plainLabel);
  plainPlace->SetPlace(3);
  EXPECT_EQ(plainLabel->text(), "3 rd") << "the default format: place, a blank, suffix";

  game::GameplayScreenUI& hud = MakeHud();
  Show(hud, 6, 1);
  // Before any standings arrive the place equals the car count passed to Show, here 6.
  EXPECT_EQ(Text(hud, "Safe/Place/Label"), "6<size=60%>th") << "the HUD authors a smaller suffix";
  Events().PlayerCarPlaceInRaceChanged.Invoke(3);
  EXPECT_EQ(Text(hud, "Safe/Place/Label"), "3<size=60%>rd");
  hud.Hide();
  Frames(20);
  Events().PlayerCarPlaceInRaceChanged.Invoke(1);
  EXPECT_EQ(Text(hud, "Safe/Place/Label"), "3<size=60%>rd") << "a hidden HUD does not follow";
}

TEST_F(HudTest, LevelNumberCountsPlayedLevelsAndShowsWhenAsked) {
  struct Case {
    bool snowLevelMinusOne;
    const char* text;
  };
  engine::FromJsonValue(engine::Json{{"m_PlayedLevelsCount", 5}}, *game::The::PlayerProfile());
  // With 5 levels played, true shows the count itself and false shows one more, 6.
  for (const Case& c : {Case{true, "Level 5"}, Case{false, "Level 6"}}) {
    game::GameplayScreenUI& hud = MakeHud();
    // The option is set before Show, so it is in force when the number is written.
    Child(hud, "Safe/LevelNumber/Label").GetComponent<game::LevelNumberIndicator>()->SetSnowLevelMinusOne(c.snowLevelMinusOne);
    Show(hud, 4, 1, true);
    EXPECT_EQ(Text(hud, "Safe/LevelNumber/Label"), c.text);
    engine::Destroy(&hud.gameObject());
  }
  game::GameplayScreenUI& hud = MakeHud();
  Show(hud, 4, 1, false);
  EXPECT_FALSE(Child(hud, "Safe/LevelNumber").activeSelf());
}

}  // namespace
}  // namespace test
