/*
 * Runs the player profile through loading, currency and pass changes, level and tutorial progress,
 * and saving, against the in-memory store of GameDataTest. A test usually puts a text under the
 * PlayerProfile key, calls Load() through Loaded(), changes the profile and then looks at the
 * events raised, the log or the text saved. The saved text must be in place before Load(), since a
 * second Load() does not read it again. Handlers are subscribed after loading and before the
 * change they watch, because earlier raises are not replayed.
 */
#include "game/data/profile/player_profile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/serialize/record.h"
#include "game/data/profile/data_version_patch.h"
#include "game/data/saves/saved_text.h"
#include "game/data/the.h"
#include "tests/game/data/game_data_test.h"

namespace {

using game::PlayerProfile;
using game::The;

// The exact text of an untouched profile, compared character by character, so adding, renaming or
// reordering a saved field means changing it here too. It also serves as a template for a valid
// save. Its savedDataVersion of 300 is the current one, so loading it needs no patching.
constexpr const char* kNewProfileJson =
    R"({"carDatas":{"selectedId":1,"receivedIDs":[1],"viewedIDs":[1]},)"
    R"("carTireDatas":{"selectedId":1,"receivedIDs":[1],"viewedIDs":[1]},)"
    R"("carSkinDatas":{"selectedId":1,"receivedIDs":[1],"viewedIDs":[1]},)"
    R"("carNeonDatas":{"selectedId":1,"receivedIDs":[1],"viewedIDs":[1]},)"
    R"("unlockableItemsUnlockPriorityOverridesData":{"unlockPriorityOverridesData":[)"
    R"({"m_UnlockableItemType":0,"itemUnlockPriorityOverrides":[]},)"
    R"({"m_UnlockableItemType":1,"itemUnlockPriorityOverrides":[]},)"
    R"({"m_UnlockableItemType":2,"itemUnlockPriorityOverrides":[]},)"
    R"({"m_UnlockableItemType":3,"itemUnlockPriorityOverrides":[]}]},)"
    R"("carUpgradeData":{"carUpgradeStates":[]},"unlockProgress":{"currentProgress":0.0},)"
    R"("unlockChest":{"OpenedBefore":false,"SinceLastOpenCounter":0},)"
    R"("bossData":{"IsBossLevel":false,"CupsAmount":0,"TotalBossPassedCount":0,"CurrentBossIndex":0,"CurrentAttemptCount":0},)"
    R"("battlePassData":{"CurrentExperience":0,"ClaimedFreeStages":[],"ClaimedPremiumStages":[]},)"
    R"("m_CurrentLevelIndex":0,"m_PlayedLevelsCount":0,"m_CurrencyAmount":0,"m_PremiumCurrencyAmount":0,)"
    R"("completedTutorials":[],"savedDataVersion":300})";

class PlayerProfileTest : public test::GameDataTest {
 protected:
  // An empty argument leaves the store alone, which stands for a first run. The reference points
  // at the shared profile and holds until the statics are reset. Call it once per test: after the
  // first Load() a new text would be stored but not read.
  PlayerProfile& Loaded(const std::string& saved = {}) {
    if (!saved.empty()) store().SetString("PlayerProfile", saved);
    PlayerProfile::Load();
    return *The::PlayerProfile();
  }
  std::string SavedText() { return store().GetString("PlayerProfile"); }
};

TEST_F(PlayerProfileTest, FirstRunGivesTheNewProfileAndSavesNothing) {
  EXPECT_EQ(The::PlayerProfile(), nullptr);
  PlayerProfile& profile = Loaded();
  EXPECT_FALSE(store().HasKey("PlayerProfile"));
  EXPECT_EQ(engine::ToJson(profile), kNewProfileJson);
  // Filling in the four priority entries of a new profile is silent; the log line belongs to
  // repairs of a saved array.
  EXPECT_FALSE(log.Contains("Added new unlock priority override data"));
  profile.Save();
  EXPECT_EQ(SavedText(), kNewProfileJson);
}

TEST_F(PlayerProfileTest, SavedProfileIsLoadedWithTutorialsEmptied) {
  std::string saved = kNewProfileJson;
  // The counts 20 and 23 are the lengths of the texts searched for. The opening quote in the
  // search keeps it from matching inside m_PremiumCurrencyAmount.
  saved.replace(saved.find(R"("m_CurrencyAmount":0)"), 20, R"("m_CurrencyAmount":75)");
  saved.replace(saved.find(R"("completedTutorials":[])"), 23, R"("completedTutorials":[0])");
  PlayerProfile& profile = Loaded(saved);
  EXPECT_TRUE(log.Contains("PlayerProfile is loaded"));
  EXPECT_TRUE(log.Contains("<b>Save Data Version (300) is actual, patching is not needed</b>"));
  EXPECT_EQ(profile.CurrencyAmount(), 75);
  // The save listed tutorial 0 as completed, yet the list is empty after loading: completed
  // tutorials do not carry over from one run to the next.
  EXPECT_TRUE(profile.CompletedTutorials().empty());
}

TEST_F(PlayerProfileTest, UnreadableSavedTextIsKeptUnderABackupKey) {
  // Cut off in the middle of a value, so the text as a whole does not parse. The player gets a new
  // profile, and the old text is copied aside before a save can replace it.
  const std::string broken = R"({"carDatas":{"selectedId":)";
  PlayerProfile& profile = Loaded(broken);
  EXPECT_TRUE(log.Contains("PlayerProfile load error: "));
  EXPECT_EQ(store().GetString(game::UnreadableSavedTextKey("PlayerProfile")), broken);
  EXPECT_EQ(profile.CurrencyAmount(), 0);
  profile.AddCurrency(5, game::ECurrencyIncomeSource::Chest);  // overwrites the main key only
  EXPECT_EQ(store().GetString("PlayerProfile.unreadable"), broken);
}

// The text parses, so only the field with the wrong type is lost: it takes 0 and is named in the
// log. Nothing is copied to the backup key in this case.
TEST_F(PlayerProfileTest, WrongTypedFieldTakesItsDefaultAndKeepsTheRest) {
  PlayerProfile& profile = Loaded(R"({"m_CurrencyAmount":"lots","m_PremiumCurrencyAmount":7,"bossData":{"CupsAmount":2}})");
  EXPECT_EQ(profile.CurrencyAmount(), 0);
  EXPECT_EQ(profile.PremiumCurrencyAmount(), 7);
  EXPECT_EQ(profile.BossData().CupsAmount, 2);
  EXPECT_TRUE(log.Contains("m_CurrencyAmount"));
  EXPECT_FALSE(store().HasKey("PlayerProfile.unreadable"));
}

// What handlers see at each event of a currency change.
struct EventLog {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
};

// The incoming and outcoming events come first, while both the balance and the saved text are
// still old; the changed event comes once both are new. A handler can thus rely on the first event
// for the balance before and on the second for a change that is already stored. The refused spend
// of 101 adds no line.
TEST_F(PlayerProfileTest, CurrencyOperationsAnnounceBeforeAndAfterTheSave) {
  PlayerProfile& profile = Loaded();
  game::EventManager& events = The::EventManager();
  EventLog seen;
  // The balance in the saved text, or "none".
  auto saved = [&] {
    const std::string text = SavedText();
    const auto at = text.find(R"("m_CurrencyAmount":)");
    if (at == std::string::npos) return std::string("none");
    // 19 is the length of the key with its quotes and colon, so the number starts there and runs
    // to the next comma. With a balance of 100 this cuts out "100".
    return text.substr(at + 19, text.find(',', at) - at - 19);
  };
  events.PlayerCurrencyIncoming.Subscribe([&](int before, int amount, game::ECurrencyIncomeSource source) {
    seen.Add("in " + std::to_string(before) + " " + std::to_string(amount) + " " + std::to_string(int(source)) +
             " balance " + std::to_string(profile.CurrencyAmount()) + " saved " + saved());
  });
  events.PlayerCurrencyOutcoming.Subscribe([&](int before, int amount, game::ECurrencyOutcomeSource source) {
    seen.Add("out " + std::to_string(before) + " " + std::to_string(amount) + " " + std::to_string(int(source)) +
             " balance " + std::to_string(profile.CurrencyAmount()) + " saved " + saved());
  });
  events.PlayerCurrencyAmountChanged.Subscribe([&](int balance) {
    seen.Add("changed " + std::to_string(balance) + " saved " + saved());
  });
  events.PremiumCurrencyIncoming.Subscribe([&](int before, int amount, game::EPremiumCurrencyIncomeSource) {
    seen.Add("premium in " + std::to_string(before) + " " + std::to_string(amount));
  });
  events.PremiumCurrencyOutcoming.Subscribe([&](int before, int amount, game::EPremiumCurrencyOutcomeSource) {
    seen.Add("premium out " + std::to_string(before) + " " + std::to_string(amount));
  });
  events.PlayerPremiumCurrencyAmountChanged.Subscribe([&](int balance) {
    // saved() reads the ordinary currency, not the premium one, so it gives 0 in the premium
    // lines: the 100 coins were spent before.
    seen.Add("premium changed " + std::to_string(balance) + " saved " + saved());
  });

  EXPECT_TRUE(profile.AddCurrency(100, game::ECurrencyIncomeSource::LevelCompletion));
  EXPECT_FALSE(profile.SpendCurrency(101, game::ECurrencyOutcomeSource::CarUpgrade));
  EXPECT_TRUE(profile.SpendCurrency(100, game::ECurrencyOutcomeSource::CarUpgrade));
  EXPECT_TRUE(profile.AddPremiumCurrency(9, game::EPremiumCurrencyIncomeSource::IAP));
  EXPECT_TRUE(profile.SpendPremiumCurrency(4, game::EPremiumCurrencyOutcomeSource::CarPurchase));
  EXPECT_EQ(seen.lines, (std::vector<std::string>{
                            "in 0 100 1 balance 0 saved none",
                            "changed 100 saved 100",
                            "out 100 100 1 balance 100 saved 100",
                            "changed 0 saved 0",
                            "premium in 0 9",
                            "premium changed 9 saved 0",
                            "premium out 9 4",
                            "premium changed 5 saved 0",
                        }));
}

TEST_F(PlayerProfileTest, RefusedChangesReturnFalseAndAnnounceNothing) {
  PlayerProfile& profile = Loaded();
  int events = 0;
  game::EventManager& manager = The::EventManager();
  manager.PlayerCurrencyIncoming.Subscribe([&](int, int, game::ECurrencyIncomeSource) { ++events; });
  manager.PlayerCurrencyOutcoming.Subscribe([&](int, int, game::ECurrencyOutcomeSource) { ++events; });
  manager.PlayerCurrencyAmountChanged.Subscribe([&](int) { ++events; });
  manager.PassExperienceIncoming.Subscribe([&](int, int, game::EBattlePassExpIncomeSource) { ++events; });
  EXPECT_FALSE(profile.AddCurrency(0, game::ECurrencyIncomeSource::Chest));
  EXPECT_FALSE(profile.AddCurrency(-5, game::ECurrencyIncomeSource::Chest));
  EXPECT_FALSE(profile.SpendCurrency(0, game::ECurrencyOutcomeSource::CarUnlock));
  profile.AddCurrency(99, game::ECurrencyIncomeSource::Chest);
  // Adding 99 raised events of its own, so the count starts again here and covers the refusals
  // that follow. The first of them asks for 100, one more than there is.
  events = 0;
  EXPECT_FALSE(profile.SpendCurrency(100, game::ECurrencyOutcomeSource::CarUnlock));
  EXPECT_FALSE(profile.AddBattlePassExperience(0, game::EBattlePassExpIncomeSource::LevelComplete));
  // The test asset has the pass switched on. Switching it off in the shared record makes a
  // positive amount refused as well.
  The::RewardsAndProgressionParameters().isBattlepassEnabled = false;
  EXPECT_FALSE(profile.AddBattlePassExperience(10, game::EBattlePassExpIncomeSource::LevelComplete));
  EXPECT_EQ(events, 0);
  EXPECT_EQ(profile.CurrencyAmount(), 99);
}

// 2147483000 + 1000 would pass the largest int, so the balance stops at 2147483647. The premium
// balance is already there, and adding 1 still returns true although nothing changes. A full
// balance can be spent down to 0 in one go.
TEST_F(PlayerProfileTest, AdditionsSaturateInsteadOfOverflowing) {
  PlayerProfile& profile = Loaded(R"({"m_CurrencyAmount":2147483000,"m_PremiumCurrencyAmount":2147483647})");
  EXPECT_TRUE(profile.AddCurrency(1000, game::ECurrencyIncomeSource::IAP));
  EXPECT_TRUE(profile.AddPremiumCurrency(1, game::EPremiumCurrencyIncomeSource::IAP));
  EXPECT_EQ(profile.CurrencyAmount(), 2147483647);
  EXPECT_EQ(profile.PremiumCurrencyAmount(), 2147483647);
  EXPECT_TRUE(profile.SpendCurrency(2147483647, game::ECurrencyOutcomeSource::StorePurchase));
  EXPECT_EQ(profile.CurrencyAmount(), 0);
}

// The last stage of the test pass is at 250. Adding 200 to 200 stores 250 instead of 400, but the
// incoming event still reports the 200 asked for, so its two numbers need not add up to the new
// total. The later addition of the largest int must not overflow on its way to the clamp, and it
// returns true even though the total stays at 250.
TEST_F(PlayerProfileTest, ExperienceIsClampedToTheLastStageButAnnouncedAsAsked) {
  PlayerProfile& profile = Loaded(R"({"battlePassData":{"CurrentExperience":200}})");
  std::vector<int> incoming;
  int changed = -1;
  The::EventManager().PassExperienceIncoming.Subscribe([&](int before, int amount, game::EBattlePassExpIncomeSource) {
    incoming = {before, amount};
  });
  The::EventManager().PassExperienceAmountChanged.Subscribe([&](int experience) { changed = experience; });
  EXPECT_TRUE(profile.AddBattlePassExperience(200, game::EBattlePassExpIncomeSource::LevelComplete));
  EXPECT_EQ(incoming, (std::vector<int>{200, 200}));
  EXPECT_EQ(changed, 250);
  EXPECT_EQ(profile.BattlePassData().CurrentExperience, 250);
  EXPECT_TRUE(profile.AddBattlePassExperience(2147483647, game::EBattlePassExpIncomeSource::LevelComplete));
  EXPECT_EQ(profile.BattlePassData().CurrentExperience, 250);
}

// Each entry ends up at the index equal to its type number, whatever the order in the save. Types
// 2 and 0 are moved with their overrides kept, and the missing 1 and 3 are added empty, each with
// a log line (Tire and Neon). Type 0 was present, so there is no line for Car.
TEST_F(PlayerProfileTest, PriorityArrayOfTwoEntriesIsRebuiltInMemberOrder) {
  PlayerProfile& profile = Loaded(R"({"unlockableItemsUnlockPriorityOverridesData":{"unlockPriorityOverridesData":[)"
                                  R"({"m_UnlockableItemType":2,"itemUnlockPriorityOverrides":[{"m_ItemID":5,"unlockPriorityOverride":9}]},)"
                                  R"({"m_UnlockableItemType":0,"itemUnlockPriorityOverrides":[]}]}})");
  const auto& entries = profile.UnlockableItemsUnlockPriorityOverridesData().Entries();
  ASSERT_EQ(entries.size(), 4u);
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(static_cast<size_t>(entries[i].UnlockableItemType()), i);
  int priority = 0;
  EXPECT_TRUE(entries[2].TryGetUnlockPriorityOverride(5, priority));
  EXPECT_EQ(priority, 9);
  EXPECT_TRUE(log.Contains("<size=16>Added new unlock priority override data [Tire]</size>"));
  EXPECT_TRUE(log.Contains("<size=16>Added new unlock priority override data [Neon]</size>"));
  EXPECT_FALSE(log.Contains("[Car]</size>"));
}

TEST_F(PlayerProfileTest, EmptySavedPriorityArrayIsRebuiltWithALineForEachType) {
  PlayerProfile& profile = Loaded(R"({"unlockableItemsUnlockPriorityOverridesData":{"unlockPriorityOverridesData":[]}})");
  EXPECT_EQ(profile.UnlockableItemsUnlockPriorityOverridesData().Entries().size(), 4u);
  EXPECT_TRUE(log.Contains("[Car]</size>"));
  EXPECT_TRUE(log.Contains("[Neon]</size>"));
}

// Starting a level writes nothing, while completing one and showing a tutorial save at once.
// Showing the same tutorial twice records it once.
TEST_F(PlayerProfileTest, LevelCountAndTutorialsSave) {
  PlayerProfile& profile = Loaded();
  profile.OnLevelStart(0);
  EXPECT_FALSE(store().HasKey("PlayerProfile"));
  profile.OnLevelCompleted(0);
  EXPECT_EQ(profile.CompletedLevelsCount(), 1);
  EXPECT_NE(SavedText().find(R"("m_PlayedLevelsCount":1)"), std::string::npos);
  EXPECT_FALSE(profile.IsTutorialCompleted(game::ETutorialType::SwipeToMoveTutorial));
  profile.OnTutorialShowed(game::ETutorialType::SwipeToMoveTutorial);
  profile.OnTutorialShowed(game::ETutorialType::SwipeToMoveTutorial);
  EXPECT_EQ(profile.CompletedTutorials().size(), 1u);
  EXPECT_NE(SavedText().find(R"("completedTutorials":[0])"), std::string::npos);
}

// The second Load() leaves the existing object in place and ignores the 7 now in the store, so
// progress held in memory is not replaced and references to the profile stay valid.
TEST_F(PlayerProfileTest, LoadRunsOnce) {
  PlayerProfile& first = Loaded();
  first.SetCurrentLevelIndex(3);
  store().SetString("PlayerProfile", R"({"m_CurrentLevelIndex":7})");
  PlayerProfile::Load();
  EXPECT_EQ(The::PlayerProfile(), &first);
  EXPECT_EQ(first.CurrentLevelIndex(), 3);
}

}  // namespace
