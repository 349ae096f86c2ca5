// The nested records of the profile and the data-version patch.
#include <gtest/gtest.h>

#include "engine/serialize/record.h"
#include "game/data/profile/data_version_patch.h"
#include "game/data/profile/last3_played_levels_data.h"
#include "game/data/profile/player_profile.h"
#include "game/data/the.h"
#include "tests/game/data/game_data_test.h"

namespace {

using game::DataVersionPatch;
using game::PlayerProfile;
using game::The;

// The log, assets and store() used by these tests come from the base fixture.
class SavedRecordsTest : public test::GameDataTest {};

TEST_F(SavedRecordsTest, ItemOneCannotBeRemovedAndRemovingTheSelectedItemSelectsIt) {
  game::UnlockedItemData items;
  items.Receive(3);
  // Receiving an ID twice counts once: the total of 2 is item 1, which is owned without being
  // received, plus item 3.
  items.Receive(3);
  EXPECT_EQ(items.ReceivedCount(), 2);
  EXPECT_FALSE(items.TrySelect(4));
  EXPECT_TRUE(items.TrySelect(3));
  EXPECT_EQ(items.RecievedButNotViewedIDs(), std::vector<int>{3});
  items.RemoveItem(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't remove item data with ID of 1"));
  EXPECT_TRUE(items.IsReceived(1));
  // Item 3 is viewed before it is removed, so the IsViewed check at the end shows that removal
  // also clears the viewed mark. It was selected above, so removal has to fall back to item 1.
  items.View(3);
  items.RemoveItem(3);
  EXPECT_EQ(items.SelectedId(), 1);
  EXPECT_FALSE(items.IsReceived(3));
  EXPECT_FALSE(items.IsViewed(3));
}

TEST_F(SavedRecordsTest, UpgradeStatesAreMadeOnFirstAskAndProgressIsClamped) {
  game::CarUpgradeGameData upgrades;
  // The state is returned by reference, so this write stays in the record and the next lookup
  // finds the tier.
  upgrades.GetCarUpgradeState(4).carTier = 2;
  EXPECT_EQ(upgrades.GetCarUpgradeState(4).CarTier(), 2);
  // Resetting a car that has no state must not create one. The count stays at 1, for car 4.
  upgrades.ResetCarUpgradeState(9);
  EXPECT_EQ(upgrades.States().size(), 1u);
  upgrades.ResetCarUpgradeState(4);
  EXPECT_EQ(upgrades.GetCarUpgradeState(4).CarTier(), 0);
  game::ProgressUnlockGameData progress;
  progress.SetCurrentProgress(1.5f);
  EXPECT_EQ(progress.CurrentProgress(), 1.0f);
  progress.SetCurrentProgress(-1.0f);
  EXPECT_EQ(progress.CurrentProgress(), 0.0f);
}

TEST_F(SavedRecordsTest, LastThreePlayedLevels) {
  game::Last3PlayedLevelsData levels;
  EXPECT_EQ(levels.GetOldestLevelIndex(), -1);
  levels.OnLevelStart(4);
  levels.OnLevelStart(7);
  // With two of the three places filled, the oldest is the first level started, not the -1 that
  // stands for an empty list.
  EXPECT_EQ(levels.GetOldestLevelIndex(), 4);
  levels.OnLevelStart(9);
  levels.OnLevelStart(2);
  // The newest level comes first. The fourth start pushes out level 4, which leaves 2, 9, 7.
  EXPECT_EQ(levels.last3PlayedLevelIndexes, (std::array<int, 3>{2, 9, 7}));
  // The argument is a level count, so indexes 0 to 7 are valid. Index 9 becomes 0 in its own
  // place, while 7 just fits.
  levels.Validate(8);
  EXPECT_EQ(levels.last3PlayedLevelIndexes, (std::array<int, 3>{2, 0, 7}));
}

// Cars 1 (common, owned from the start), 2 and 3 premium, 4 common with one tier of 3/2/4 stages.
std::vector<DataVersionPatch::Car> PatchCars() {
  // Each entry holds the ID, the premium flag and one triple per tier, with the stage counts for
  // weight, max speed and acceleration in that order. Car 4 has three different counts, so
  // limiting a level by the wrong one would show.
  return {{1, false, {{5, 5, 5}}},
          {2, true, {{5, 5, 5}, {5, 5, 5}}},
          {3, true, {{5, 5, 5}}},
          {4, false, {{3, 2, 4}}}};
}

TEST_F(SavedRecordsTest, PatchExchangesOwnedPremiumCarsForCommonCars) {
  auto profile = std::make_unique<PlayerProfile>();
  ASSERT_TRUE(engine::FromJson(R"({"carDatas":{"selectedId":2,"receivedIDs":[1,2,3],"viewedIDs":[1,2,3]},)"
                               R"("carUpgradeData":{"carUpgradeStates":[{"carId":2,"carTier":1,"weightLevel":4,)"
                               R"("maxSpeedLevel":1,"accelerationLevel":4},{"carId":3,"carTier":0,"weightLevel":2,)"
                               R"("maxSpeedLevel":2,"accelerationLevel":2}]},"savedDataVersion":0})",
                               *profile));
  // Premium cars 2 and 3 are taken away, and car 4 is the only common car not yet owned, so just
  // one exchange can happen. Its levels come from car 2: acceleration 4 is cut to 3, the last of
  // four stages, whereas car 3 would have given 2.
  DataVersionPatch::Patch(*profile, PatchCars());
  EXPECT_TRUE(log.Contains("<b>Patching saved data 0 => 300</b>"));
  EXPECT_EQ(profile->SavedDataVersion(), 300);
  const game::UnlockedItemData& cars = profile->CarDatas();
  EXPECT_EQ(cars.ReceivedIDs(), (std::vector<int>{1, 4}));
  EXPECT_EQ(cars.SelectedId(), 1);
  // This is a copy, so the later lookups for cars 2 and 3, which may add states, can't change it.
  const game::CarUpgradeState given = profile->CarUpgradeData().GetCarUpgradeState(4);
  EXPECT_EQ(given.CarTier(), 0);  // one tier only
  EXPECT_EQ(given.WeightLevel(), 2);  // 4 cut to 3 stages
  EXPECT_EQ(given.MaxSpeedLevel(), 1);
  EXPECT_EQ(given.AccelerationLevel(), 3);
  // The removed cars lose their upgrades too: asking for them again gives zero levels.
  EXPECT_EQ(profile->CarUpgradeData().GetCarUpgradeState(2).CarTier(), 0);
  EXPECT_EQ(profile->CarUpgradeData().GetCarUpgradeState(3).WeightLevel(), 0);
}

TEST_F(SavedRecordsTest, PatchWithoutCandidatesOnlyRemovesPremiumCars) {
  auto profile = std::make_unique<PlayerProfile>();
  // Both common cars are already owned, so car 3 goes without a replacement. Version 120 shows
  // that the patch also applies to saves between 0 and 300.
  ASSERT_TRUE(engine::FromJson(R"({"carDatas":{"selectedId":3,"receivedIDs":[1,3,4]},"savedDataVersion":120})", *profile));
  DataVersionPatch::Patch(*profile, PatchCars());
  EXPECT_EQ(profile->CarDatas().ReceivedIDs(), (std::vector<int>{1, 4}));
  EXPECT_EQ(profile->SavedDataVersion(), 300);
}

TEST_F(SavedRecordsTest, VersionAboveTheActualOneIsOnlyRelabelled) {
  auto profile = std::make_unique<PlayerProfile>();
  // Premium car 2 stays because 301 is above 300. Only the version number is brought down.
  ASSERT_TRUE(engine::FromJson(R"({"carDatas":{"receivedIDs":[1,2]},"savedDataVersion":301})", *profile));
  DataVersionPatch::Patch(*profile, PatchCars());
  EXPECT_EQ(profile->CarDatas().ReceivedIDs(), (std::vector<int>{1, 2}));
  EXPECT_EQ(profile->SavedDataVersion(), 300);
}

TEST_F(SavedRecordsTest, LoadPatchesAnOldSaveAgainstTheCarCatalogue) {
  // The catalogue must be in place before the load, which takes premium flags and stage counts
  // from it. Car 3 is common here, as it has no premium flag, and its two handling entries give
  // two weight stages, so car 2's weight level 3 becomes 1.
  assets.Write("Data/CarsBank.json", R"({"cars":[{"m_ID":1,"tiers":[{}]},{"m_ID":2,"premium":true,"tiers":[{},{}]},)"
                                     R"({"m_ID":3,"tiers":[{"HandlingUpgradeValues":[{},{}]}]}]})");
  store().SetString("PlayerProfile", R"({"carDatas":{"selectedId":2,"receivedIDs":[1,2],"viewedIDs":[1,2]},)"
                                     R"("carUpgradeData":{"carUpgradeStates":[{"carId":2,"carTier":1,"weightLevel":3}]},)"
                                     R"("savedDataVersion":0})");
  PlayerProfile::Load();
  PlayerProfile& profile = *The::PlayerProfile();
  EXPECT_EQ(profile.CarDatas().ReceivedIDs(), (std::vector<int>{1, 3}));
  EXPECT_EQ(profile.CarUpgradeData().GetCarUpgradeState(3).WeightLevel(), 1);
  EXPECT_EQ(profile.SavedDataVersion(), 300);
  // The patch changes the loaded profile only; the stored text still has the old version.
  EXPECT_NE(store().GetString("PlayerProfile").find(R"("savedDataVersion":0)"), std::string::npos);  // until the next save
}

TEST_F(SavedRecordsTest, NotViewedItemsInShop) {
  PlayerProfile::Load();
  PlayerProfile& profile = *The::PlayerProfile();
  EXPECT_FALSE(profile.IsAnyNotViewedItemInShop());
  // Receiving an item doesn't mark it as viewed, and one such neon is enough to change the answer.
  profile.CarNeonDatas().Receive(2);
  EXPECT_TRUE(profile.IsAnyNotViewedItemInShop());
}

}  // namespace
