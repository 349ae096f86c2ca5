// The rules over the shipped catalogues, rewards and store products: a player who takes every
// offer, buys every car and upgrades it to the end meets no logged error on the way.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/resources/resource_store.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "game/progression/store_parameters.h"
#include "game/progression/store_product_manager.h"
#include "game/progression/unlock_chest_helper.h"
#include "game/progression/unlock_common_helper.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/progression/unlock_progress_helper.h"
#include "game/progression/upgrade_car_helper.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::The;
using game::UnlockCommonHelper;
using game::UnlockSource;
using game::UpgradeCarHelper;

class AuthoredRulesTest : public test::EngineTest {
 protected:
  // The shared store is replaced by one in memory before the profile is made, so no saved game on
  // the machine affects the run or is changed by it. The large balances keep prices from being the
  // reason for a refusal. The log is cleared last, so that TearDown judges just what the test
  // itself did.
  AuthoredRulesTest() {
    framework::StaticInstances::ResetForTests();
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    The::PlayerProfile()->AddCurrency(1'000'000'000, game::ECurrencyIncomeSource::Undefined);
    The::PlayerProfile()->AddPremiumCurrency(1'000'000, game::EPremiumCurrencyIncomeSource::Undefined);
    log.Clear();
  }
  ~AuthoredRulesTest() override { framework::StaticInstances::ResetForTests(); }

  // The count fails the test, and the loop then adds the text of each error so that the cause can
  // be read from the report. This runs before the base TearDown, while the fixture's log is
  // certain to be in place.
  void TearDown() override {
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    for (const auto& line : log.lines())
      if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
    EngineTest::TearDown();
  }

  // As a member it is built before the constructor's body runs and destroyed after the
  // destructor's body, so it is there for the whole time between the two resets.
  engine::ResourceStore store;  // the real asset roots
};

// Progress rewards are taken first and chests are opened on what remains, so the chest half also
// shows that the progress bar does not use up all the chest items.
TEST_F(AuthoredRulesTest, EveryProgressAndChestItemCanBeOfferedAndTaken) {
  const auto& rewards = The::RewardsAndProgressionParameters();
  ASSERT_FALSE(rewards.ProgressRewards.empty());
  ASSERT_GT(rewards.DefaultProgressUnlockStep, 0.0f);
  game::ProgressUnlockGameData& bar = The::PlayerProfile()->UnlockProgress();
  std::set<std::pair<game::EUnlockableItemType, int>> taken;
  // The loop is meant to end through the break, when nothing is left to offer. The limit of 100
  // races per reward just keeps a bar that stops moving from hanging the test; the check for a
  // next reward afterwards then fails.
  for (size_t race = 0; race < 100 * rewards.ProgressRewards.size(); ++race) {
    float start = 0.0f, next = 0.0f;
    game::ProgressReward item;
    if (!game::UnlockProgressHelper::ProceedUnlockable(bar, start, next, item)) break;
    // Below 1 the bar has moved but is not full, so no item is due and another race is played.
    if (next < 1.0f) continue;
    UnlockCommonHelper::UnlockItem(item.ItemType, item.ItemID, UnlockSource::Progress,
                                   game::EItemUnlockCurrencySource::Ads);
    // The key pairs type and number, because a skin and a tyre may share an ID. The insert reports
    // false for a pair already present, which would mean an owned item was offered again.
    EXPECT_TRUE(taken.insert({item.ItemType, item.ItemID}).second) << "offered twice: " << item.ItemID;
  }
  EXPECT_FALSE(game::UnlockProgressHelper::GetNextRewardItem().has_value());
  EXPECT_FALSE(taken.empty());

  ASSERT_TRUE(game::UnlockChestHelper::AnyUnlockableItem());
  for (int chest = 0; chest < 100 && game::UnlockChestHelper::AnyUnlockableItem(); ++chest) {
    std::optional<game::ChestReward> item;
    // The first chest passes false and later ones true, so both ways of choosing are used. The
    // chosen item comes back through the last argument and must be unlocked here, or the loop
    // would not run out of items.
    const auto slots = game::UnlockChestHelper::GetSortedRewards(chest > 0, 3, item);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(slots.size(), 3u);
    UnlockCommonHelper::UnlockItem(item->ItemType, item->ItemID, UnlockSource::Chest,
                                   game::EItemUnlockCurrencySource::Free);
  }
  EXPECT_FALSE(game::UnlockChestHelper::AnyUnlockableItem());
}

TEST_F(AuthoredRulesTest, EveryShopCarCanBeBoughtAndUpgradedToTheEnd) {
  std::vector<int> offered;
  ASSERT_TRUE(UnlockCommonHelper::AnyLockedCarsForShop(offered));
  for (const game::Car& car : The::CarsBank().ItemsT()) {
    // A locked shop car is paid for, any other locked car is simply granted, and a car owned from
    // the start is left as it is. All three then go through the same upgrades.
    if (car.unlockSource == UnlockSource::Shop &&
        !UnlockCommonHelper::IsUnlocked(game::EUnlockableItemType::Car, car.ID()))
      EXPECT_TRUE(UnlockCommonHelper::TryPurchaseCar(car.ID(), UnlockSource::CarsOfferScreen)) << car.ID();
    else if (!UnlockCommonHelper::IsUnlocked(game::EUnlockableItemType::Car, car.ID()))
      UnlockCommonHelper::UnlockItem(game::EUnlockableItemType::Car, car.ID(), UnlockSource::BattlePass,
                                     game::EItemUnlockCurrencySource::BattlePass);
    EXPECT_TRUE(UpgradeCarHelper::IsCarUpgradable(car.ID())) << car.ID();
    int previousTopSpeed = UpgradeCarHelper::GetSpecValueCurrent(car.ID(), game::Spec::TopSpeed);
    // A pass tries each spec once. The limit of 1000 passes stops a car that cannot be finished,
    // and the check after the loop reports it.
    for (int step = 0; step < 1000 && !UpgradeCarHelper::IsCarFullUpgraded(car.ID()); ++step) {
      for (game::Spec spec : UpgradeCarHelper::GetAllSpecs()) {
        if (!UpgradeCarHelper::TryUpgradeSpec(car.ID(), spec)) continue;
        game::CarUpgradePrize prize;
        // A prize and a tier are tried after each successful spec upgrade. Their results are
        // ignored, since a refusal is normal at most levels and what counts is that the car ends
        // fully upgraded.
        UpgradeCarHelper::TryClaimUpgradePrize(car.ID(), prize);
        UpgradeCarHelper::TryUpgradeTier(car.ID());
      }
      const int topSpeed = UpgradeCarHelper::GetSpecValueCurrent(car.ID(), game::Spec::TopSpeed);
      // At level 0 the speeds are not compared. Above it, top speed must be strictly higher than
      // after the pass before, so an upgrade level that adds nothing to the value fails here.
      if (UpgradeCarHelper::GetSpecLevelCurrent(car.ID(), game::Spec::TopSpeed) > 0) {
        EXPECT_GT(topSpeed, previousTopSpeed) << car.ID();
      }
      previousTopSpeed = topSpeed;
    }
    EXPECT_TRUE(UpgradeCarHelper::IsCarFullUpgraded(car.ID())) << car.ID();
  }
  // Once all cars are owned the shop must have none to offer, and once all are fully upgraded none
  // may be picked for an upgrade.
  EXPECT_FALSE(UnlockCommonHelper::AnyLockedCarsForShop(offered));
  int carId = 0;
  EXPECT_FALSE(UpgradeCarHelper::TrySelectCarForUpgrade(carId));
}

TEST_F(AuthoredRulesTest, SeasonPassItemsAreInTheCatalogues) {
  // A prize names its item by type and number, and the type selects the catalogue to search.
  // Currency and other prizes have no such item and are passed over.
  for (const auto& season : The::RewardsAndProgressionParameters().BattlePassSeasons)
    for (const auto& stage : season.Stages)
      for (const auto* prize : {&stage.Free, &stage.Premium})
        if (prize->Type == game::EBattlePassPrizeType::Customization) {
          EXPECT_NE(game::UnlockItemTypeExtensions::GetDataBank(prize->CustomizationType)
                        ->GetItem(prize->CustomizationItemId),
                    nullptr);
        }
}

TEST_F(AuthoredRulesTest, EveryStoreProductIsListedAndCanBeBought) {
  game::StoreProductManager& manager = game::StoreProductManager::Instance();
  for (const auto& member : framework::EnumTable<game::EProductName>::members) {
    const game::StoreProduct* product = manager.GetProduct(member.value);
    ASSERT_NE(product, nullptr) << member.name;
    EXPECT_EQ(product->Location, game::EProductLocation::Store) << member.name;
    bool paid = false;
    // The answer is expected before the call returns, as no frame is run before paid is checked.
    // The flag is made anew for each product, so one success cannot hide a later failure.
    manager.PurchaseProduct(member.value, [&paid](bool result) { paid = result; });
    EXPECT_TRUE(paid) << member.name;
  }
  game::StoreParameters& parameters = game::StoreParameters::Instance();
  // The text is taken before the import, so the comparison shows any written field that is lost or
  // altered on the way out and back in.
  const std::string shipped = engine::ToJson(parameters);
  parameters.ImportFromJson(parameters.ExportToJson());
  EXPECT_EQ(engine::ToJson(parameters), shipped);
}

}  // namespace
