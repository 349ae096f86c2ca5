// The shipped assets under assets/: every one loads without a logged error or warning, and
// together they make a playable game (references resolve, lists the rules need are there).
#include <set>

#include <gtest/gtest.h>

#include "engine/resources/resource_store.h"
#include "engine/serialize/json_text.h"
#include "framework/utils/static_instances.h"
#include "game/data/catalogues/boss_bank.h"
#include "game/data/catalogues/car_bank.h"
#include "game/data/catalogues/car_cosmetic_banks.h"
#include "game/data/catalogues/levels_config.h"
#include "game/data/parameters/ai_car_profile.h"
#include "game/data/parameters/ai_parameters.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/data/parameters/car_movement_export_import.h"
#include "game/data/parameters/game_parameters_by_device_tiers.h"
#include "game/data/parameters/global_game_parameters.h"
#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::LogLevel;
using game::EUnlockableItemType;

// Each test starts and ends with the static instances reset, so what it loads through an
// Instance() call is not left over from another test. Problems met while loading go to the `log`
// inherited from the engine fixture, and tests call ExpectNoProblemsLogged as their last step to
// check it.
class AuthoredAssetsTest : public test::EngineTest {
 protected:
  AuthoredAssetsTest() { framework::StaticInstances::ResetForTests(); }
  // A destructor body runs before members are destroyed, so the instances are reset while `store`
  // still exists.
  ~AuthoredAssetsTest() override { framework::StaticInstances::ResetForTests(); }

  // Sees only what was logged before the call, so it belongs after the last load or lookup. The
  // loop reports every line as a failure whatever its level, so an informational line fails the
  // test too, and the output shows the text behind a wrong count.
  void ExpectNoProblemsLogged() {
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
  }

  // Looks an id up in the bank that belongs to its type. A missing id gives null and also logs the
  // bank's error, so a bad reference fails both the caller's check and the final log check. The
  // return after the switch covers values outside the four cases.
  static const game::IDataBankItem* Item(EUnlockableItemType type, int id) {
    switch (type) {
      case EUnlockableItemType::Car: return game::CarBank::Instance().GetItem(id);
      case EUnlockableItemType::Tire: return game::CarTiresBank::Instance().GetItem(id);
      case EUnlockableItemType::Skin: return game::CarSkinsBank::Instance().GetItem(id);
      case EUnlockableItemType::Neon: return game::CarNeonsBank::Instance().GetItem(id);
    }
    return nullptr;
  }

  engine::ResourceStore store;  // the real asset roots
};

TEST_F(AuthoredAssetsTest, ParameterAssetsLoadAndTheirReferencesResolve) {
  // The results are dropped on purpose: the calls are there to load the assets, and any trouble
  // shows in the log check at the end.
  game::GlobalGameParameters::Instance();
  game::CameraParameters::Instance();
  game::CameraParameters::InstanceFP();
  game::GameParametersByDeviceTiers& tiers = game::GameParametersByDeviceTiers::Instance();
  // Each tier must answer with an entry marked with that same tier, so getting another tier's
  // entry counts as a failure.
  for (const game::EDeviceTier tier : {game::EDeviceTier::Low, game::EDeviceTier::Mid, game::EDeviceTier::High})
    EXPECT_EQ(tiers.GetGameParametersByDeviceTier(tier).DeviceTier(), tier);

  const game::CarMovementExportImport& bridge = game::CarMovementExportImport::Instance();
  // An assertion rather than an expectation, because the next line dereferences the pointer.
  ASSERT_NE(bridge.PlayerParameters(), nullptr);
  EXPECT_GT(bridge.PlayerParameters()->MaxSpeedKMPerHour, 0.0f);
  EXPECT_FALSE(bridge.BotVariants.empty());
  for (const game::CarMovementParameters* bot : bridge.BotVariantParameters()) EXPECT_NE(bot, nullptr);

  const game::AIParameters& ai = game::AIParameters::Instance();
  // Profile paths come from three places: the default, the usage list and the bosses. A path named
  // twice is simply checked twice.
  std::vector<std::string> profiles{ai.DefaultAICarProfile};
  for (const auto& usage : ai.AICarProfiles) profiles.push_back(usage.aiCarProfile);
  for (const auto& boss : game::BossBank::Instance().Bosses) profiles.push_back(boss.AIProfile);
  for (const std::string& path : profiles) {
    const auto* profile = store.LoadData<game::AICarProfile>(path);
    ASSERT_NE(profile, nullptr) << path;
    // The second step of the chain: a profile names its movement parameters by path, and that path
    // has to load as well.
    EXPECT_NE(store.LoadData<game::CarMovementParameters>(profile->movementParameters), nullptr) << path;
  }
  ExpectNoProblemsLogged();
}

TEST_F(AuthoredAssetsTest, CataloguesMakeAPlayableGame) {
  const game::CarBank& cars = game::CarBank::Instance();
  ASSERT_GE(cars.ItemsT().size(), 8u);
  // Counted over the whole bank and checked after the loop, where at least two premium cars are
  // required.
  int premium = 0;
  for (const game::Car& car : cars.ItemsT()) {
    premium += car.premium ? 1 : 0;
    EXPECT_EQ(car.TierCount(), 3) << car.carName;
    // Two stages per list is the least that leaves something to upgrade: with a single stage in
    // every list the highest upgrade stage index of a tier is 0.
    for (const game::CarTier& tier : car.Tiers())
      for (const auto* stages : {&tier.HandlingUpgradeValues, &tier.MaxSpeedUpgradeValues, &tier.AccelerationUpgradeValues})
        EXPECT_GE(stages->size(), 2u) << car.carName;
    // Null is an accepted answer here, since a car may have no connected item. The calls are made
    // so that an error logged by a lookup reaches the final check.
    car.ConnectedSkin();
    car.ConnectedTire();
    car.ConnectedNeon();
  }
  EXPECT_GE(premium, 2);
  // Item 1 of every type has to exist and come from the shop. The assertion also covers the cost
  // checks below, which dereference item 1 of each bank without testing it.
  for (const EUnlockableItemType type :
       {EUnlockableItemType::Car, EUnlockableItemType::Tire, EUnlockableItemType::Skin, EUnlockableItemType::Neon}) {
    ASSERT_NE(Item(type, 1), nullptr);
    EXPECT_EQ(Item(type, 1)->UnlockSource(), game::UnlockSource::Shop);
  }
  EXPECT_EQ(cars.GetItemT(1)->cost, 0);
  EXPECT_EQ(game::CarTiresBank::Instance().GetItemT(1)->cost, 0);
  EXPECT_EQ(game::CarSkinsBank::Instance().GetItemT(1)->cost, 0);
  EXPECT_EQ(game::CarNeonsBank::Instance().GetItemT(1)->cost, 0);

  // A set counts distinct types, so a boss listed twice cannot stand in for a missing one.
  std::set<game::EBoss> bossTypes;
  for (const auto& boss : game::BossBank::Instance().Bosses) bossTypes.insert(boss.Type);
  EXPECT_EQ(bossTypes.size(), 8u);

  const game::LevelsConfig& levels = game::LevelsConfig::Instance();
  // Index 0 is read next, so an empty list has to stop the test here.
  ASSERT_GT(levels.LevelsCount(), 0);
  EXPECT_FALSE(levels.GetLevelConfigByIndex(0).bossLevel);
  ExpectNoProblemsLogged();
}

TEST_F(AuthoredAssetsTest, RewardListsNameExistingItems) {
  const auto& rewards = game::RewardsAndProgressionGameParameters::InstanceData();
  // One reward for each finishing place, the player's car included: with 3 opponents the list
  // needs exactly 4 entries.
  EXPECT_EQ(rewards.CurrencyRewardByPlayerPlace.size(),
            static_cast<size_t>(game::GlobalGameParameters::Instance().OpponentCarsNumber() + 1));
  for (const auto& reward : rewards.ProgressRewards) EXPECT_NE(Item(reward.ItemType, reward.ItemID), nullptr);
  // Only rewards of type Item are looked up; the item fields of the other types are not checked.
  for (const auto& reward : rewards.ChestRewards)
    if (reward.Type == game::EChestRewardType::Item) {
      EXPECT_NE(Item(reward.ItemType, reward.ItemID), nullptr);
    }
  std::set<game::EBoss> bossTypes;
  for (const auto& boss : rewards.Bosses) bossTypes.insert(boss.Type);
  EXPECT_EQ(bossTypes.size(), 8u);

  ASSERT_EQ(rewards.BattlePassSeasons.size(), 1u);
  const auto& stages = rewards.BattlePassSeasons[0].Stages;
  // Guards the read of stages[0] and requires at least one stage beyond the start.
  ASSERT_GE(stages.size(), 2u);
  EXPECT_EQ(stages[0].Exp, 0);
  for (size_t i = 0; i < stages.size(); ++i) {
    // Skips the first stage, which has no predecessor; with an unsigned index, i - 1 would wrap
    // around at 0. Experience must rise strictly, so 0, 100, 100 fails at stage 2.
    if (i > 0) {
      EXPECT_GT(stages[i].Exp, stages[i - 1].Exp);
    }
    // Both prize tracks of a stage go through the same check, and only customization prizes name a
    // bank item.
    for (const auto* prize : {&stages[i].Free, &stages[i].Premium}) {
      if (prize->Type == game::EBattlePassPrizeType::Customization) {
        EXPECT_NE(Item(prize->CustomizationType, prize->CustomizationItemId), nullptr) << "stage " << i;
      }
    }
  }
  ExpectNoProblemsLogged();
}

// Covers tires, skins and neons. Cars are left out because their names carry no localization key.
TEST_F(AuthoredAssetsTest, EveryItemNameHasAnEnglishText) {
  const std::optional<std::string> text = store.LoadText("Localization/en_items");
  ASSERT_TRUE(text.has_value());
  const engine::JsonParse table = engine::ParseJson(*text);
  ASSERT_TRUE(table) << table.error;
  std::vector<framework::LocalizedText> names;
  for (const auto& item : game::CarTiresBank::Instance().ItemsT()) names.push_back(item.Name());
  for (const auto& item : game::CarSkinsBank::Instance().ItemsT()) names.push_back(item.Name());
  for (const auto& item : game::CarNeonsBank::Instance().ItemsT()) names.push_back(item.Name());
  for (const framework::LocalizedText& name : names) {
    // The key must be present before the lookup on the next line, so the test stops at the first
    // missing one and prints it.
    ASSERT_TRUE(table.value.contains(name.Key())) << name.Key();
    // The default text in the bank and the English table must match exactly, so changing one means
    // changing the other.
    EXPECT_EQ(table.value[name.Key()].get<std::string>(), name.DefaultText());
  }
  ExpectNoProblemsLogged();
}

}  // namespace
