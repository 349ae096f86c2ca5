// Item unlocks, car purchases, the offer screen's cars and the per-type lookups.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/progression/unlock_common_helper.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/progression/upgrade_car_helper.h"
#include "tests/game/progression/progression_fixture.h"

namespace {

using game::UnlockCommonHelper;
using game::UnlockItemTypeExtensions;
using game::UnlockSource;
using Type = game::EUnlockableItemType;
using Lines = std::vector<std::string>;

// The constructor fills the cosmetic catalogues, and each test adds the cars it needs. Cosmetics
// come from the Progress source unless stated otherwise, so skin 5 is the one Shop item among
// them. Skin 1 is owned and selected from the start, as is neon 1, which is why the expected lists
// and fallback selections contain id 1.
class UnlocksTest : public test::ProgressionTest {
 protected:
  UnlocksTest() {
    SetSkins({test::MakeCosmetic<game::CarSkin>(1), test::MakeCosmetic<game::CarSkin>(4),
              test::MakeCosmetic<game::CarSkin>(5, UnlockSource::Shop)});
    SetTires({test::MakeCosmetic<game::CarTire>(1), test::MakeCosmetic<game::CarTire>(3)});
    SetNeons({test::MakeCosmetic<game::CarNeon>(1), test::MakeCosmetic<game::CarNeon>(2)});
  }

  // Car 1 (owned), common car 2, premium car 3 with a connected skin, tyre and neon.
  void SetShopCars() {
    game::Car premium = test::MakeCar(3, {test::Tier(2, 2, 2)});
    premium.premium = true;
    premium.cost = 300;
    premium.costPremium = 20;
    // The connected ids must exist in the constructor's catalogues, or buying the car would log
    // errors and skip the cosmetics.
    premium.connectedSkin = 4;
    premium.connectedTire = 3;
    premium.connectedNeon = 2;
    SetCars({test::MakeCar(1, {test::Tier(1, 1, 1)}), test::MakeCar(2, {test::Tier(1, 1, 1)}), premium});
  }
};

TEST_F(UnlocksTest, UnlockingReceivesSelectsAnnouncesAndSaves) {
  test::EventRecorder events;
  UnlockCommonHelper::UnlockItem(Type::Skin, 4, UnlockSource::Progress, game::EItemUnlockCurrencySource::Ads);
  EXPECT_TRUE(UnlockCommonHelper::IsUnlocked(Type::Skin, 4));
  EXPECT_EQ(UnlockItemTypeExtensions::GetSelectedItemId(Type::Skin), 4);
  EXPECT_NE(SavedProfile().find(R"("carSkinDatas":{"selectedId":4,"receivedIDs":[1,4])"), std::string::npos);

  // Skin 1 is selected again so that the second unlock has a selection to change. Unlocking an
  // owned item selects and announces it once more but does not add it twice: the count stays at 2,
  // for skins 1 and 4.
  UnlockItemTypeExtensions::GetUnlockedItemsData(Type::Skin).TrySelect(1);
  UnlockCommonHelper::UnlockItem(Type::Skin, 4, UnlockSource::Chest, game::EItemUnlockCurrencySource::Free);
  EXPECT_EQ(UnlockItemTypeExtensions::GetSelectedItemId(Type::Skin), 4);
  EXPECT_EQ(profile().CarSkinDatas().ReceivedCount(), 2);
  EXPECT_EQ(events.lines, (Lines{"received Skin 4 Progress Ads", "received Skin 4 Chest Free"}));
}

// The catalogue is consulted before the profile is touched, so an unknown id leaves ownership,
// selection, events and the saved text as they were.
TEST_F(UnlocksTest, UnlockingAnItemTheCatalogueLacksChangesNothing) {
  test::EventRecorder events;
  UnlockCommonHelper::UnlockItem(Type::Neon, 42, UnlockSource::BattlePass, game::EItemUnlockCurrencySource::BattlePass);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find CarNeon with ID: <b>42</b>"));
  EXPECT_FALSE(UnlockCommonHelper::IsUnlocked(Type::Neon, 42));
  EXPECT_EQ(UnlockItemTypeExtensions::GetSelectedItemId(Type::Neon), 1);
  EXPECT_TRUE(events.lines.empty());
  EXPECT_EQ(SavedProfile(), "");
}

TEST_F(UnlocksTest, BuyingAPremiumCarPaysBothPricesAndGivesItsCosmeticsFree) {
  SetShopCars();
  SetBalances(350, 25);
  test::EventRecorder events;
  ASSERT_TRUE(UnlockCommonHelper::TryPurchaseCar(3, UnlockSource::CarsOfferScreen));
  // Both prices are paid before anything is handed over: 350 - 300 leaves 50 soft and 25 - 20
  // leaves 5 premium. The connected cosmetics follow, marked Free, and the car is announced last
  // with the currency as its source. All four carry the unlock source given by the caller.
  EXPECT_EQ(events.lines,
            (Lines{"soft-out 350 300 CarUnlock", "soft 50", "premium-out 25 20 CarPurchase", "premium 5",
                   "received Skin 4 CarsOfferScreen Free", "received Tire 3 CarsOfferScreen Free",
                   "received Neon 2 CarsOfferScreen Free", "received Car 3 CarsOfferScreen SofCurrency"}));
  // The first element names std::pair so that the list's element type can be deduced; the bare
  // braces after it then convert to that type.
  for (auto [type, id] : {std::pair{Type::Car, 3}, {Type::Skin, 4}, {Type::Tire, 3}, {Type::Neon, 2}})
    EXPECT_EQ(UnlockItemTypeExtensions::GetSelectedItemId(type), id) << framework::EnumMemberName(type);
}

TEST_F(UnlocksTest, ACarPurchaseShortOfEitherBalanceChangesNothing) {
  SetShopCars();
  // Each pair is one unit short in one currency: 19 of 20 premium, then 299 of 300 soft. In the
  // first pair the soft price could be paid, so the absence of events shows that both balances are
  // checked before either is spent.
  for (auto [soft, premium] : {std::pair{350, 19}, {299, 25}}) {
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    SetBalances(soft, premium);
    test::EventRecorder events;
    EXPECT_FALSE(UnlockCommonHelper::TryPurchaseCar(3, UnlockSource::CarsOfferScreen)) << soft << "/" << premium;
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(profile().CurrencyAmount(), soft);
    EXPECT_EQ(profile().PremiumCurrencyAmount(), premium);
    EXPECT_FALSE(UnlockCommonHelper::IsUnlocked(Type::Car, 3));
    EXPECT_FALSE(UnlockCommonHelper::IsUnlocked(Type::Skin, 4));
  }
}

// The premium price counts only when the car's premium flag is set, so 50 premium is not asked for
// here although no balance was given. A price of 0 produces no spending event. The missing
// connected skin logs an error but does not stop the purchase, and the car is still reported with
// SofCurrency as its source.
TEST_F(UnlocksTest, ACommonCarIgnoresThePremiumPriceAndAFreeOneSpendsNothing) {
  game::Car common = test::MakeCar(2, {test::Tier(1, 1, 1)});
  common.cost = 0;
  common.costPremium = 50;
  common.connectedSkin = 77;  // not in the catalogue: skipped
  SetCars({test::MakeCar(1, {test::Tier(1, 1, 1)}), common});
  test::EventRecorder events;
  ASSERT_TRUE(UnlockCommonHelper::TryPurchaseCar(2, UnlockSource::Shop));
  EXPECT_EQ(events.lines, (Lines{"received Car 2 Shop SofCurrency"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find CarSkin with ID: <b>77</b>"));
  EXPECT_EQ(UnlockItemTypeExtensions::GetSelectedItemId(Type::Skin), 1);
}

TEST_F(UnlocksTest, BuyingACarTheCatalogueLacksIsRefused) {
  SetShopCars();
  // The balances are ample, so the refusal can only come from the missing catalogue entry.
  SetBalances(1000, 100);
  EXPECT_FALSE(UnlockCommonHelper::TryPurchaseCar(9, UnlockSource::Shop));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find Car with ID: <b>9</b>"));
  EXPECT_EQ(profile().CurrencyAmount(), 1000);
  EXPECT_FALSE(UnlockCommonHelper::IsUnlocked(Type::Car, 9));
}

TEST_F(UnlocksTest, OfferScreenCarsPutAPremiumCarSecond) {
  // Car 1 is owned from the start, so it does not show up in any expected offer.
  auto car = [](int id, bool premium, UnlockSource source = UnlockSource::Shop) {
    game::Car made = test::MakeCar(id, {test::Tier(1, 1, 1)}, source);
    made.premium = premium;
    return made;
  };
  struct Case {
    const char* name;
    std::vector<game::Car> cars;
    std::vector<int> offered;
  };
  // The first place goes to the first locked Shop car in catalogue order. The second goes to a
  // premium car if there is one, otherwise to the next locked car. With 2, 3 and premium 4 locked
  // the offer is 2 and 4; when the first locked car is itself the premium one, it fills both
  // places, giving 2 and 2. Cars from other sources are passed over, which can leave a single car
  // or none.
  const Case cases[] = {
      {"two common", {car(1, false), car(2, false), car(3, false), car(4, false)}, {2, 3}},
      {"premium later", {car(1, false), car(2, false), car(3, false), car(4, true)}, {2, 4}},
      {"premium first", {car(1, false), car(2, true), car(3, false)}, {2, 2}},
      {"only shop cars", {car(1, false), car(2, false, UnlockSource::Progress), car(3, false)}, {3}},
      {"nothing left", {car(1, false), car(2, false, UnlockSource::Unavailable)}, {}},
  };
  for (const Case& c : cases) {
    SetCars(c.cars);
    // The leftover 99 shows that the call replaces the list's contents, even when it returns
    // false.
    std::vector<int> offered{99};
    EXPECT_EQ(UnlockCommonHelper::AnyLockedCarsForShop(offered), !c.offered.empty()) << c.name;
    EXPECT_EQ(offered, c.offered) << c.name;
  }
}

// The number of skipped catalogue entries is twice the owned cars minus one: 1 owned skips 1 and
// offers 2 and 3, 2 owned skips 3 and offers 4 and 5. Car 3 is thus not offered again although it
// was not bought.
TEST_F(UnlocksTest, NoRepeatPairsSkipTwoEntriesPerOwnedCar) {
  std::vector<game::Car> cars;
  for (int id = 1; id <= 6; ++id) cars.push_back(test::MakeCar(id, {test::Tier(1, 1, 1)}));
  SetCars(cars);
  std::vector<int> offered;
  ASSERT_TRUE(UnlockCommonHelper::AnyLockedCarsForShopNoRepeat(offered));  // 1 owned: skip 1
  EXPECT_EQ(offered, (std::vector<int>{2, 3}));
  profile().CarDatas().Receive(2);
  ASSERT_TRUE(UnlockCommonHelper::AnyLockedCarsForShopNoRepeat(offered));  // 2 owned: skip 3
  EXPECT_EQ(offered, (std::vector<int>{4, 5}));
  // With three cars owned, the limit is (6 - 1) / 2 = 2 pairs in integer division, and 3 - 1
  // reaches it. Skipping five entries would leave car 6 without a partner.
  profile().CarDatas().Receive(4);
  EXPECT_FALSE(UnlockCommonHelper::AnyLockedCarsForShopNoRepeat(offered));  // 3 - 1 >= (6 - 1) / 2
}

// An item counts when it is locked and its own source matches. Cars 2 and 3 and skin 5 match Shop,
// while tyre 3 and neon 2 match Progress. AnyUnlockable is true for Progress because at least one
// type has such an item.
TEST_F(UnlocksTest, AnyUnlockableLooksForLockedItemsOfTheSource) {
  SetShopCars();
  EXPECT_TRUE(UnlockCommonHelper::AnyUnlockableCar(UnlockSource::Shop));
  EXPECT_FALSE(UnlockCommonHelper::AnyUnlockableCar(UnlockSource::Chest));
  EXPECT_TRUE(UnlockCommonHelper::AnyUnlockableSkin(UnlockSource::Shop));
  EXPECT_FALSE(UnlockCommonHelper::AnyUnlockableTire(UnlockSource::Shop));
  EXPECT_TRUE(UnlockCommonHelper::AnyUnlockableNeon(UnlockSource::Progress));
  EXPECT_TRUE(UnlockCommonHelper::AnyUnlockable(UnlockSource::Progress));
  EXPECT_FALSE(UnlockCommonHelper::AnyUnlockable(UnlockSource::BattlePass));
}

TEST_F(UnlocksTest, CurrentTierIsTheSelectedCarsSavedTier) {
  game::CarTier base = test::Tier(1, 1, 1);
  base.carAssetName = "Base";
  game::CarTier second = test::Tier(1, 1, 1);
  second.carAssetName = "Second";
  SetCars({test::MakeCar(1, {base, second})});
  EXPECT_EQ(UnlockCommonHelper::GetCarTierCurrent()->carAssetName, "Base");
  ASSERT_EQ(profile().CarUpgradeData().States().size(), 1u);  // asking creates the state
  // Tiers are numbered from zero, so 1 means the second one.
  profile().CarUpgradeData().GetCarUpgradeState(1).carTier = 1;
  EXPECT_EQ(UnlockCommonHelper::GetCarTierCurrent()->carAssetName, "Second");
  profile().CarUpgradeData().GetCarUpgradeState(1).carTier = 5;  // a damaged save reads as the last tier
  EXPECT_EQ(UnlockCommonHelper::GetCarTierCurrent()->carAssetName, "Second");

  // The profile accepts a car that the catalogue lacks, so the selected id can point to nothing.
  // The lookup then logs an error and returns null, which callers must expect.
  profile().CarDatas().Receive(8);
  profile().CarDatas().TrySelect(8);
  EXPECT_EQ(UnlockCommonHelper::GetCarTierCurrent(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find Car with ID: <b>8</b>"));
}

TEST_F(UnlocksTest, PerTypeLookups) {
  SetShopCars();
  EXPECT_FALSE(UnlockItemTypeExtensions::IsCosmetic(Type::Car));
  EXPECT_TRUE(UnlockItemTypeExtensions::IsCosmetic(Type::Tire));
  EXPECT_TRUE(UnlockItemTypeExtensions::IsCosmetic(Type::Skin));
  EXPECT_TRUE(UnlockItemTypeExtensions::IsCosmetic(Type::Neon));
  EXPECT_EQ(UnlockItemTypeExtensions::GetDataBank(Type::Tire), &game::The::CarTiresBank());
  // The data bank lookup answers a value outside the enum with null, whereas GetUnlockedItemsData
  // and GetItemCost throw for one.
  EXPECT_EQ(UnlockItemTypeExtensions::GetDataBank(static_cast<Type>(4)), nullptr);
  EXPECT_EQ(UnlockItemTypeExtensions::GetItemsUnlockPriorityOverridesData(Type::Neon)->UnlockableItemType(),
            Type::Neon);

  // Skin 5 is received without being selected. It moves from the locked ids to the unlocked ones,
  // so skin 4 is the locked Progress skin that remains.
  profile().CarSkinDatas().Receive(5);
  EXPECT_EQ(UnlockItemTypeExtensions::GetAllUnlockedItemIds(Type::Skin), (std::vector<int>{1, 5}));
  EXPECT_EQ(UnlockItemTypeExtensions::GetAllLockedItemIds(Type::Skin, UnlockSource::Progress), (std::vector<int>{4}));
  EXPECT_EQ(UnlockItemTypeExtensions::GetAllLockedItemIds(Type::Car, UnlockSource::Shop), (std::vector<int>{2, 3}));
}

// Both calls throw std::out_of_range with a short text that is compared exactly, "type" for one
// and "itemType" for the other. FAIL() marks the test as failed if the call returns instead of
// throwing.
TEST_F(UnlocksTest, ItemTypesThatAreNoMemberAreArgumentErrors) {
  const auto bad = static_cast<Type>(9);
  try {
    UnlockItemTypeExtensions::GetUnlockedItemsData(bad);
    FAIL() << "no error";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "type");
  }
  try {
    UnlockItemTypeExtensions::GetItemCost(bad, 1);
    FAIL() << "no error";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "itemType");
  }
}

TEST_F(UnlocksTest, CostIconAndNameOfAnItem) {
  game::Car car = test::MakeCar(2, {test::Tier(1, 1, 1), test::Tier(1, 1, 1)});
  car.cost = 450;
  car.carName = "Comet";
  car.Tiers()[0].icon = "UI/Icons/Comet";
  // The tier's red must not come through: a car's icon is taken from its first tier, but its
  // colour is reported as white. Skins do pass on their own colour.
  car.Tiers()[0].iconColor = engine::Color::red;
  game::CarSkin skin = test::MakeCosmetic<game::CarSkin>(4);
  skin.cost = 120;
  skin.icon = "UI/Icons/Skin4";
  skin.iconColor = engine::Color::green;
  skin.skinName = framework::LocalizedText("skin_blaze", "Blaze");
  SetCars({car});
  SetSkins({skin});

  EXPECT_EQ(UnlockItemTypeExtensions::GetItemCost(Type::Car, 2), 450);
  EXPECT_EQ(UnlockItemTypeExtensions::GetItemCost(Type::Skin, 4), 120);
  // The colour starts as black, which no lookup below returns, so a call that forgot to write it
  // would be noticed.
  engine::Color color = engine::Color::black;
  EXPECT_EQ(UnlockItemTypeExtensions::GetItemIcon(Type::Car, 2, color), "UI/Icons/Comet");
  EXPECT_EQ(color, engine::Color::white);
  EXPECT_EQ(UnlockItemTypeExtensions::GetItemIcon(Type::Skin, 4, color), "UI/Icons/Skin4");
  EXPECT_EQ(color, engine::Color::green);
  EXPECT_EQ(UnlockItemTypeExtensions::GetItemName(Type::Car, 2), "Comet");
  EXPECT_EQ(UnlockItemTypeExtensions::GetItemName(Type::Skin, 4), "Blaze");

  // Ids missing from the catalogue give neutral answers: cost 0, an empty icon or name, and white,
  // which replaces the green left by the previous call. The three failed lookups log one error
  // each.
  EXPECT_EQ(UnlockItemTypeExtensions::GetItemCost(Type::Skin, 40), 0);
  EXPECT_EQ(UnlockItemTypeExtensions::GetItemIcon(Type::Skin, 40, color), "");
  EXPECT_EQ(color, engine::Color::white);
  EXPECT_EQ(UnlockItemTypeExtensions::GetItemName(Type::Car, 40), "");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

}  // namespace
