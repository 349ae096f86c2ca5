/*
 * Drives the level-completed window through its show, count-up and finish in game time, and reads
 * the results back from labels, active icons and the finish callback. Each window test hands a
 * record to the controller; the record's callback writes the finish count and time into the
 * fixture, and frames are run until the wanted state or a time limit. Icon peaks build up only
 * while frames run through the counting helper. The last test needs no window: it builds a cup
 * panel from an inline template and checks which set-up a place takes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/ui/rewards/level_completed_ui.h"
#include "game/ui/rewards/player_cup_panel.h"
#include "tests/game/ui/rewards/reward_windows_fixture.h"

namespace {

class LevelCompletedTest : public test::RewardWindowsTest {
 protected:
  void SetUp() override {
    RewardWindowsTest::SetUp();
    window = &LoadWindow<game::LevelCompletedUI>("LevelCompletedUI");
    controller = &MakeController();
    // Places 1 to 3 win a cup. Record compares the place with the limit when it is called, so a
    // test that wants another limit must set it before making its record.
    game::The::RewardsAndProgressionParameters().MaxPlayerPlaceToGetBossCup = 3;
  }

  // The cup count and the total are those after the race, and the window works back from them.
  // Record(2, 1, 150, 1150) must first show 1150 - 150 = 1000 coins and, as place 2 wins a cup, 1
  // - 1 = 0 cups.
  std::shared_ptr<game::LevelCompletedUIParameters> Record(int place, int cupsAfter, int reward, int total) {
    auto record = std::make_shared<game::LevelCompletedUIParameters>();
    record->placeInRace = place;
    record->bossActive = true;
    record->wonBossCup = place <= game::BossFightHelper::MaxPlayerPlaceToGetBossCup();
    record->bossCupCount = cupsAfter;
    record->totalCurrencyWithReward = total;
    record->currencyReward = reward;
    record->currencyAdsMultiplier = 3;
    record->onFinish = [this] {
      ++finishes;
      finishedAt = engine::Time::time();
    };
    return record;
  }

  std::string Text(const char* path) const {
    auto* label = Find<engine::TextLabel>(*window, path);
    // The placeholder makes a missing label fail a text comparison readably instead of
    // dereferencing null.
    return label != nullptr ? label->text() : "<none>";
  }
  std::string Balance() const { return Text("SafeArea/Counter/Value"); }
  // Icons in flight: the animators' active images on their layers.
  int Flying(const char* layer) const {
    int count = 0;
    const engine::Transform& parent = *window->transform().Find(layer);
    // Inactive children count as zero, so icons that are kept on the layer but switched off are
    // not taken for flying ones.
    for (int i = 0; i < parent.childCount(); ++i) count += parent.GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    return count;
  }
  // Frames until `done`, keeping the most icons seen in flight on each layer.
  void RunCounting(const std::function<bool()>& done, double seconds) {
    // The sampling sits in the condition because RunUntil evaluates it before each frame. The
    // peaks carry over from call to call until a test clears them.
    RunUntil([&] {
      peakCoins = std::max(peakCoins, Flying("SafeArea/CoinsFly"));
      peakCups = std::max(peakCups, Flying("SafeArea/CupsFly"));
      return done();
    }, seconds);
  }

  game::LevelCompletedUI* window = nullptr;
  game::UIController* controller = nullptr;
  int finishes = 0;
  double finishedAt = -1.0;
  int peakCoins = 0;
  int peakCups = 0;
};

TEST_F(LevelCompletedTest, ShowsThePlaceTheRewardAndTheShownOnlyMultiplier) {
  game::The::RewardsAndProgressionParameters().Bosses = {game::BossSettings{}};  // three cups to the boss
  controller->ChangeScreenUITo<game::LevelCompletedUI>(Record(2, 1, 150, 1150), false);
  Frame();
  auto* sticks = Find<game::ProgressStickBar>(*window, "SafeArea/BossProgress/Cups");
  ASSERT_NE(nullptr, sticks);
  // If the bar has the wrong number of sticks, the newest log line, when there is one, is added to
  // the failure message.
  ASSERT_EQ(3u, sticks->SpawnedItems().size()) << (log.lines().empty() ? "" : log.lines().back().text);
  EXPECT_FALSE(sticks->SpawnedItems()[0]->transform().Find("Fill")->gameObject().activeSelf()) << "the cup of this race comes later";
  EXPECT_EQ("Reward: 150", Text("SafeArea/RewardPanel/Reward"));
  // The multiplier is only displayed: the reward text stays at 150, not 450.
  EXPECT_EQ("x3", Text("SafeArea/RewardPanel/Multiplier/Value"));
  EXPECT_EQ("1000", Balance()) << "the balance before the reward";
  EXPECT_EQ("2 nd", Text("SafeArea/PlayerCup/Place"));
  EXPECT_EQ(0, window->shownBossCups()) << "the cup won in this race flies in later";
  EXPECT_TRUE(Active(*window, "SafeArea/BossProgress"));
  EXPECT_FALSE(Active(*window, "SafeArea/CupTip")) << "only when the first place alone wins a cup";
}

// The finish comes by itself a second after the show; the count-up takes a second, the cup step
// another when this race won a cup.
TEST_F(LevelCompletedTest, CountUpAndCupStepFollowTheirTimeline) {
  struct Case {
    const char* name;
    int place;
    bool cupStep;
    double finishAfterFinish;
  };
  for (const Case& c : {Case{"a cup", 1, true, 2.0}, Case{"no cup", 4, false, 1.0}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one window and one set of counters. A finish count left at 1 by the first
    // case would end the second case's counting runs at once.
    finishes = 0;
    controller->HideCurrentScreenUI();
    Settle();
    peakCoins = peakCups = 0;
    controller->ChangeScreenUITo<game::LevelCompletedUI>(Record(c.place, 2, 200, 1200), false);
    const double shownAt = engine::Time::time();
    // Both records say two cups after the race. Place 1 won one of them, so the bar starts at 2 -
    // 1 = 1; place 4 won none and starts at 2.
    EXPECT_EQ(c.cupStep ? 1 : 2, window->shownBossCups());
    RunUntil([&] { return window->finishing(); }, 3.0);
    const double finishAt = engine::Time::time();
    EXPECT_NEAR(1.0, finishAt - shownAt, 0.05) << "Finish is scheduled a second after Show";
    EXPECT_FALSE(window->raycaster()->enabled()) << "no input once finishing";

    RunFor(0.5);
    // Half a second into the one-second count-up the balance must lie strictly between its ends.
    // The exact value is left open, so the test does not depend on the curve.
    const int halfway = std::stoi(Balance());
    EXPECT_GT(halfway, 1000);
    EXPECT_LT(halfway, 1200);
    // Stops just short of the full second, or within a frame after it, so the final balance is
    // checked about when the count-up ends and before the cup step has run.
    RunCounting([&] { return finishes > 0 || engine::Time::time() - finishAt > 0.99; }, 2.0);
    EXPECT_EQ("1200", Balance());
    EXPECT_EQ(1200, window->currentCurrency());

    // The half second before this was run without sampling, so the peak comes from the later part
    // of the count-up: all 15 coins must be active in the same frame there.
    EXPECT_EQ(15, peakCoins) << "15 coins fly";
    RunCounting([&] { return finishes > 0; }, 4.0);
    EXPECT_EQ(1, finishes);
    // The tolerance of 0.05 s is three frames of 1/60 s.
    EXPECT_NEAR(c.finishAfterFinish, finishedAt - finishAt, 0.05);
    EXPECT_EQ(2, window->shownBossCups()) << "the bar shows the cups after the race";
    EXPECT_EQ(c.cupStep ? 1 : 0, peakCups);
    // Three more seconds give a repeated callback time to show up as a second finish.
    RunFor(3.0);
    EXPECT_EQ(1, finishes);
    EXPECT_EQ(0, Flying("SafeArea/CoinsFly")) << "every coin landed";
  }
}

TEST_F(LevelCompletedTest, TheNextButtonAndTheTimedFinishFinishOnce) {
  controller->ChangeScreenUITo<game::LevelCompletedUI>(Record(5, 0, 100, 600), false);
  Settle();
  auto* next = Find<framework::AnimatedButton>(*window, "SafeArea/NextButton");
  ASSERT_NE(nullptr, next);
  Click(*next);
  EXPECT_FALSE(window->raycaster()->enabled()) << "the click turns input off at once";
  const double clickedAt = engine::Time::time();
  // If the click never leads to finishing, this gives up after about a second and the check below
  // fails on the elapsed time.
  RunUntil([&] { return window->finishing(); }, 1.0);
  EXPECT_LT(engine::Time::time() - clickedAt, 0.5) << "the end of the click animation finishes";
  RunFor(3.0);
  EXPECT_EQ(1, finishes) << "the timed Finish came too and changed nothing";
  EXPECT_EQ("600", Balance()) << "counted once";

  // Shown again: armed anew.
  controller->ChangeScreenUITo<game::LevelCompletedUI>(Record(5, 0, 50, 650), true);
  RunFor(3.0);
  // The counter is not cleared between the shows, so 2 means one finish for each.
  EXPECT_EQ(2, finishes);
  EXPECT_EQ("650", Balance());
}

TEST_F(LevelCompletedTest, BossBarHiddenWithoutTheBossMechanicAndTheCupTipForFirstPlaceOnly) {
  // Set before Record is called, so that place 1 still counts as winning a cup. With the boss
  // mechanic then switched off, that flag alone has to suppress the cup step.
  game::The::RewardsAndProgressionParameters().MaxPlayerPlaceToGetBossCup = 1;
  auto record = Record(1, 3, 100, 600);
  record->bossActive = false;
  controller->ChangeScreenUITo<game::LevelCompletedUI>(record, false);
  EXPECT_FALSE(Active(*window, "SafeArea/BossProgress"));
  EXPECT_TRUE(Active(*window, "SafeArea/CupTip"));
  RunCounting([&] { return finishes > 0; }, 4.0);
  EXPECT_EQ(1, finishes);
  EXPECT_EQ(0, peakCups) << "no cup step without the boss mechanic";
}

class PlayerCupPanelTest : public test::RewardWindowsTest {};

TEST_F(PlayerCupPanelTest, PlacesWithoutASetUpTakeTheFallbackAndWithoutOneTheDefaults) {
  // The ids "t" and "i" tie the panel's fields to the text and image children. Place 0 marks the
  // fallback entry, used for a place with no entry of its own.
  auto parsed = engine::Template::Parse(R"({"template": {"name": "Cup", "components": [{"type": "RectTransform"},
      {"type": "PlayerCupPanel", "fields": {"placeText": "t", "cupImg": "i", "CupSetups": [
        {"Place": 1, "Prefix": "st", "CupSprite": "cup_gold"},
        {"Place": 0, "Prefix": "th", "CupSprite": "star_empty", "TextColor": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}}]}}],
      "children": [{"name": "T", "id": "t", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]},
                   {"name": "I", "id": "i", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}})", "Test/Cup");
  ASSERT_TRUE(parsed);
  engine::GameObject* built = parsed->Instantiate(&windowsLayer->transform());
  struct Case {
    int place;
    const char* text;
  };
  auto* cupPanel = built->GetComponent<game::PlayerCupPanel>();
  auto* label = built->transform().Find("T")->gameObject().GetComponent<engine::TextLabel>();
  // Place 1 has its own entry; place 7 has none and takes the suffix "th" from the entry for place
  // 0. It runs last, so the colour checked afterwards is the fallback's.
  for (const Case& c : {Case{1, "1 st"}, Case{7, "7 th"}}) {
    cupPanel->SetPlace(c.place);
    EXPECT_EQ(c.text, label->text());
  }
  EXPECT_FLOAT_EQ(0.5f, label->color().r) << "the fallback's colour";

  // No fallback entry: the place still shows, with the default prefix, and the error is logged.
  cupPanel->SetCupSetups({{1, "st", "cup_gold", engine::Color::white}});
  // Cleared so that the error found below can only come from the next SetPlace.
  log.Clear();
  cupPanel->SetPlace(6);
  EXPECT_EQ("6 th", label->text());
  EXPECT_TRUE(log.Contains("[PlayerCupPanel] No cup set-up for place 6 and no fallback entry (Place 0)"));
}

}  // namespace
