/*
 * Taps through the shipped start screen and checks which buttons and marks it shows, which windows
 * it opens, when the start action runs and what reaches the music player. SetUp registers stub
 * windows and points the shared music player at a recorder. A test then adds the other windows if
 * it needs them, makes the controller after them, and shows the screen with a record of flags.
 * Without those windows their buttons are expected to be hidden, so the order of these steps
 * decides what a test sees.
 */
#include <gtest/gtest.h>

#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "game/data/the.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/sound/game_music_player.h"
#include "game/ui/screens/settings_screen_ui.h"
#include "game/ui/screens/start_screen_ui.h"
#include "tests/game/ui/screens/screens_fixture.h"

namespace {

// Three empty types rather than one, because registration and AddWindow both tell windows apart by
// their type argument.
class GarageStub : public test::JournalWindow {};
class StoreStub : public test::JournalWindow {};
class BattlePassStub : public test::JournalWindow {};

// Turns each call into a short text in the order of arrival. Clip names are kept but fade lengths
// are dropped, so tests can compare what was asked for without depending on timing.
struct MusicCalls : game::GameMusicPlayer::Output {
  std::vector<std::string> calls;
  void SetSnapshot(engine::AudioMixerSnapshot*) override { calls.push_back("snapshot"); }
  void MixToNewBackgroundMusic(std::string_view clip, float) override { calls.push_back("music " + std::string(clip)); }
  void FadeOutBackgroundMusic(float) override { calls.push_back("fade out"); }
};

class StartScreenTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Registered in SetUp, ahead of any AddWindow call for these types. The names are also the
    // ones by which the tests look windows up, as in GetWindow("StoreScreenUI").
    engine::RegisterTemplateComponent<GarageStub, test::JournalWindow>("GarageScreenUI");
    engine::RegisterTemplateComponent<StoreStub, test::JournalWindow>("StoreScreenUI");
    engine::RegisterTemplateComponent<BattlePassStub, test::JournalWindow>("BattlePassScreenUI");
    game::GameMusicPlayer::Instance().SetOutput(&music);
    start = &AddShippedWindow<game::StartScreenUI>("StartScreenUI");
  }
  void TearDown() override {
    // The music player is shared and holds a pointer to a member of this fixture, so it has to let
    // go before the fixture is destroyed.
    game::GameMusicPlayer::Instance().SetOutput(nullptr);
    ScreensTest::TearDown();
  }

  // Every window the start screen leads to, then the controller.
  void AddTheOtherWindows() {
    // Only the garage and settings pointers are kept; the store and battle pass are looked up
    // through the controller by name.
    garage = &AddWindow<GarageStub>("Garage");
    AddWindow<StoreStub>("Store");
    AddWindow<BattlePassStub>("BattlePass");
    settings = &AddShippedWindow<game::SettingsScreenUI>("SettingsScreenUI");
  }

  std::shared_ptr<game::StartScreenUIParameters> Record(bool store, bool newItem, bool passReward) {
    auto parameters = std::make_shared<game::StartScreenUIParameters>();
    parameters->isStoreAvailable = store;
    parameters->isAnyNewItemInShop = newItem;
    parameters->isBattlePassRewardAvailable = passReward;
    // Each record is new, but all of them count into the same member, so starts is a total over
    // the showings of one test.
    parameters->startGameButtonClicked = [this] { ++starts; };
    return parameters;
  }

  // A null record is allowed and stands for a showing without data.
  void ShowStart(std::shared_ptr<game::UIWindowParameters> parameters) {
    controller->ChangeScreenUITo(start, std::move(parameters), false);
    Settle();
  }

  MusicCalls music;
  game::StartScreenUI* start = nullptr;
  game::SettingsScreenUI* settings = nullptr;
  GarageStub* garage = nullptr;
  game::UIController* controller = nullptr;
  int starts = 0;
};

TEST_F(StartScreenTest, ATouchStartsTheRaceAtTouchDownOncePerShowing) {
  controller = &MakeController();
  ShowStart(Record(false, false, false));
  const auto& area = *Child(*start, "StartArea").GetComponent<engine::RectTransform>();
  // Press and Release are split so that the count can be read between them. A screen that acted on
  // release would still be at 0 here.
  Press(area);
  EXPECT_EQ(1, starts) << "the start runs at touch-down, before any release";
  Release(area);
  TapOn(Child(*start, "StartArea"));
  EXPECT_EQ(1, starts) << "a second touch in the same showing starts nothing";

  ShowStart(nullptr);
  controller->ChangeScreenUITo(start, Record(false, false, false), true);
  Settle();
  // The count was 1 before this showing, so 2 means the block on repeated touches was lifted and
  // the new record's action ran exactly once.
  TapOn(Child(*start, "StartArea"));
  EXPECT_EQ(2, starts) << "the next showing starts again";
}

TEST_F(StartScreenTest, TouchesDuringTheShowAnimationAreIgnored) {
  controller = &MakeController();
  // Calls the controller directly because ShowStart would settle first. Without that wait the
  // press lands while the show animation is still running.
  controller->ChangeScreenUITo(start, Record(false, false, false), false);
  Press(*Child(*start, "StartArea").GetComponent<engine::RectTransform>());
  EXPECT_EQ(0, starts);
}

TEST_F(StartScreenTest, MarksAndStoreObjectsFollowEachShowingsRecord) {
  AddTheOtherWindows();
  controller = &MakeController();
  struct Case {
    const char* what;
    // The first three are both the record's input and the expected result. With nullRecord they
    // are only the expectation, since no record is passed.
    bool store, newItem, passReward, nullRecord;
  };
  // The order carries meaning: "everything" turns all marks on just before the null record, so
  // that last case also shows that old marks are cleared rather than kept.
  for (const Case& c : {Case{"before any level", false, true, true, false}, Case{"store available", true, false, false, false},
                        Case{"everything", true, true, true, false}, Case{"no record: nothing shown", false, false, false, true}}) {
    SCOPED_TRACE(c.what);
    controller->ChangeScreenUITo(start, c.nullRecord ? nullptr : Record(c.store, c.newItem, c.passReward), true);
    Settle();
    EXPECT_EQ(c.store, Active(*start, "Safe/BottomRow/Store"));
    EXPECT_EQ(c.newItem, Active(*start, "Safe/BottomRow/Garage/New"));
    EXPECT_EQ(c.passReward, Active(*start, "Safe/BottomRow/SeasonPass/New"));
    EXPECT_TRUE(Active(*start, "Safe/BottomRow/Garage"));
  }
  // Depends on the null record being the last case above. The earlier cases passed records whose
  // action would have raised starts.
  TapOn(Child(*start, "StartArea"));
  EXPECT_EQ(0, starts) << "a screen shown without a record has no start action";
}

TEST_F(StartScreenTest, ButtonsOfWindowsThatAreNotThereAreHidden) {
  controller = &MakeController();
  ShowStart(Record(true, false, false));
  // The record says the store is available, yet its button must be hidden too: a missing window
  // outweighs the flag.
  for (const char* button : {"Safe/BottomRow/Garage", "Safe/BottomRow/Store", "Safe/BottomRow/SeasonPass", "Safe/Settings"})
    EXPECT_FALSE(Active(*start, button)) << button;
  EXPECT_TRUE(Active(*start, "StartArea"));
}

TEST_F(StartScreenTest, TheButtonsOpenTheirWindowsAndLeaveTheMenuMusic) {
  AddTheOtherWindows();
  controller = &MakeController();
  ShowStart(Record(true, false, false));
  EXPECT_EQ("music " + game::The::GlobalGameParameters().MainMusicTheme, music.calls.at(0)) << "the music hook on each showing";

  // Cleared so that the comparison after the garage tap covers only the calls made on leaving. It
  // compares the whole list, so a fade out followed by any other music call would fail.
  music.calls.clear();
  TapOn(Child(*start, "Safe/BottomRow/Garage"));
  Settle();
  EXPECT_EQ(garage, controller->CurrentUI());
  EXPECT_EQ(std::vector<std::string>{"fade out"}, music.calls);

  // Returns to the start screen, since the garage had become the current window and the next taps
  // need the start screen's buttons.
  ShowStart(Record(true, false, false));
  TapOn(Child(*start, "Safe/BottomRow/Store"));
  Settle();
  EXPECT_EQ(start, controller->CurrentUI()) << "the store is a popup over the start screen";
  EXPECT_TRUE(controller->GetWindow("StoreScreenUI")->IsShowed());

  TapOn(Child(*start, "Safe/Settings"));
  Settle();
  EXPECT_EQ(settings, controller->CurrentUI());
  // The test names no target for the way back; the settings window has to lead to the start screen
  // by itself.
  TapOn(Child(*settings, "Safe/Panel/Close"));
  Settle();
  EXPECT_EQ(start, controller->CurrentUI()) << "settings' back leads to the start screen";

  TapOn(Child(*start, "Safe/BottomRow/SeasonPass"));
  Settle();
  EXPECT_EQ(controller->GetWindow("BattlePassScreenUI"), controller->CurrentUI());
}

TEST_F(StartScreenTest, TheSeasonPassButtonIsHiddenWhenThePassIsSwitchedOff) {
  // Set before the controller and the showing. The record below reports a waiting pass reward, so
  // the switch must win over the reward flag.
  game::RewardsAndProgressionGameParameters::InstanceData().isBattlepassEnabled = false;
  AddTheOtherWindows();
  controller = &MakeController();
  ShowStart(Record(true, false, true));
  EXPECT_FALSE(Active(*start, "Safe/BottomRow/SeasonPass"));
  EXPECT_TRUE(Active(*start, "Safe/BottomRow/Garage"));
}

TEST_F(StartScreenTest, TheCupBarShowsOnACommonLevelOnceBossesAreUnlocked) {
  controller = &MakeController();
  auto& data = game::RewardsAndProgressionGameParameters::InstanceData();
  ASSERT_FALSE(data.Bosses.empty()) << "the shipped bosses";
  data.LevelsToActivateBossMechanic = 2;
  struct Case {
    const char* what;
    int playedLevels;
    bool bossLevel, shown;
  };
  // With the threshold at 2, one played level keeps the bar hidden and two show it, so the bound
  // is inclusive. The middle case has 5 levels and is unlocked, which leaves the boss level as the
  // only reason to hide.
  for (const Case& c : {Case{"bosses still locked", 1, false, false}, Case{"boss level", 5, true, false},
                        Case{"common level, unlocked", 2, false, true}}) {
    SCOPED_TRACE(c.what);
    // Profile, boss flag and cup count are all in place before the showing, because the bar is
    // judged right after it.
    SetProfile({{"m_PlayedLevelsCount", c.playedLevels}});
    game::BossFightHelper::SetIsBossLevel(c.bossLevel);
    game::BossFightHelper::SetCurrentCupsCount(1);
    controller->ChangeScreenUITo(start, Record(true, false, false), true);
    Settle();
    EXPECT_EQ(c.shown, Active(*start, "Safe/BossProgress"));
  }
  auto* bar = Child(*start, "Safe/BossProgress").GetComponent<game::BossUnlockProgressBar>();
  const auto& sticks = bar->stickBarComponent()->SpawnedItems();
  // The last case leaves the bar visible with a cup count of 1. There is one stick for each
  // possible cup, so the first is filled and the second is empty.
  ASSERT_EQ(static_cast<size_t>(game::BossFightHelper::MaxCupsCount()), sticks.size());
  EXPECT_EQ(game::ProgressStickItem::State::Fill, sticks[0]->CurrentState());
  EXPECT_EQ(game::ProgressStickItem::State::Empty, sticks[1]->CurrentState());
}

}  // namespace
