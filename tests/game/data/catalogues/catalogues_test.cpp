// Lookups, their fixed errors, tiers and level lighting.
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "game/data/catalogues/boss_bank.h"
#include "game/data/catalogues/car_bank.h"
#include "game/data/catalogues/car_cosmetic_banks.h"
#include "game/data/catalogues/level_config.h"
#include "game/data/parameters/battle_pass_settings.h"
#include "tests/game/data/catalogues/catalogue_fixture.h"

namespace {

using game::CarBank;

// Adds nothing to the fixture; the separate type gives these tests their own suite name.
class CataloguesTest : public test::CatalogueTest {};

TEST_F(CataloguesTest, LookupsByAMissingIdLogTheBanksErrorAndGiveNull) {
  assets.Write("Data/CarTiresBank.json", R"({"carTires":[{"m_ID":1}]})");
  assets.Write("Data/CarSkinsBank.json", R"({"carSkins":[{"m_ID":1}]})");
  assets.Write("Data/CarNeonsBank.json", R"({"carNeons":[{"m_ID":1}]})");
  // Holds a bank through the shared interface, so one loop can check all four. The car bank's file
  // comes from the fixture, and the other three are written above.
  struct Case {
    const game::IDataBank<>* bank;
    const char* error;
  };
  const Case cases[] = {
      {&CarBank::Instance(), "Can't find Car with ID: <b>7</b>"},
      {&game::CarTiresBank::Instance(), "Can't find CarTire with ID: <b>7</b>"},
      {&game::CarSkinsBank::Instance(), "Can't find CarSkin with ID: <b>7</b>"},
      {&game::CarNeonsBank::Instance(), "Can't find CarNeon with ID: <b>7</b>"},
  };
  for (const Case& c : cases) {
    // The banks were loaded while the array was built. Clearing the log here leaves only this
    // bank's lookups to count: none for id 1, exactly one error for id 7.
    log.Clear();
    ASSERT_NE(c.bank->GetItem(1), nullptr) << c.error;
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(c.bank->GetItem(7), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, c.error);
  }
}

// Id 3 appears twice, with costs 1 and 2. The item list keeps all three entries in file order,
// while a lookup by id returns the earlier one, cost 1.
TEST_F(CataloguesTest, ItemsKeepCatalogueOrderAndTheFirstOfAnIdWins) {
  assets.Write("Data/CarSkinsBank.json", R"({"carSkins":[{"m_ID":3,"cost":1},{"m_ID":1},{"m_ID":3,"cost":2}]})");
  const auto& skins = game::CarSkinsBank::Instance();
  ASSERT_EQ(skins.Items().size(), 3u);
  EXPECT_EQ(skins.Items()[1]->ID(), 1);
  EXPECT_EQ(skins.GetItemT(3)->cost, 1);
}

// These items are built directly and not read from a bank, so the checks pin the defaults an entry
// gets when its file leaves the name out.
TEST_F(CataloguesTest, CosmeticNamesDefaultToNoName) {
  const game::CarTire tire;
  EXPECT_EQ(tire.Name().Key(), "no_name_tire");
  EXPECT_EQ(tire.Name().DefaultText(), "NoName");
  EXPECT_EQ(game::CarSkin{}.Name().DefaultText(), "NoName");
  EXPECT_EQ(game::CarNeon{}.Name().DefaultText(), "NoName");
  EXPECT_EQ(tire.cost, 100);
  EXPECT_EQ(tire.UnlockSource(), game::UnlockSource::Shop);
}

TEST_F(CataloguesTest, CarNamesAreNotLocalized) {
  const game::Car& car = *CarBank::Instance().GetItemT(2);
  // An empty key marks a name with nothing to translate; the localized text is then the carName
  // itself.
  EXPECT_EQ(car.Name().Key(), "");
  EXPECT_EQ(car.Name().GetLocalizedText(), "Viper");
  EXPECT_TRUE(car.premium);
  EXPECT_EQ(car.TierCount(), 1);
}

TEST_F(CataloguesTest, BaseTiersAndTierLookup) {
  const CarBank& bank = CarBank::Instance();
  // One tier per car, its first, in catalogue order. Car 1 owns bodies 1 to 3, so car 2 starts at
  // Body4.
  const auto base = bank.BaseCarTiers();
  ASSERT_EQ(base.size(), 2u);
  EXPECT_EQ(base[0]->carAssetName, "Body1");
  EXPECT_EQ(base[1]->carAssetName, "Body4");
  // The tier index counts from 0, so index 2 is the third tier. An unknown car gives null and logs
  // the bank's lookup error.
  EXPECT_EQ(bank.GetCarTier(1, 2)->carAssetName, "Body3");
  EXPECT_EQ(bank.GetCarTier(9, 0), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find Car with ID: <b>9</b>"));
}

TEST_F(CataloguesTest, ANewTierHasOneStagePerSpec) {
  const game::CarTier tier;
  EXPECT_EQ(tier.maxUpgradeStageIndex(), 0);
  EXPECT_EQ(tier.upgradeTotalCost(), 0);
  EXPECT_EQ(tier.BaseMaterialIndices, std::vector<int>{1});
  const game::CarTier& authored = CarBank::Instance().GetItemT(1)->BaseTier();
  // The index adds up the steps past the first stage over the three specs: 3 x (2 - 1) = 3. The
  // total cost counts every stage, the first included: 3 x 2 x 10 = 60.
  EXPECT_EQ(authored.maxUpgradeStageIndex(), 3);
  EXPECT_EQ(authored.upgradeTotalCost(), 60);
}

TEST_F(CataloguesTest, TierPrefabIsTheBodyTemplateOrNull) {
  assets.Write("CarBody/Body1.json", R"({"template":{"name":"Body1"}})");
  const CarBank& bank = CarBank::Instance();
  const auto first = bank.GetCarTier(1, 0)->Prefab();
  ASSERT_NE(first, nullptr);
  // A second call must return the same template, not another copy. Tier 1 names Body2, which has
  // no file here, so its prefab is null.
  EXPECT_EQ(bank.GetCarTier(1, 0)->Prefab(), first);
  EXPECT_EQ(bank.GetCarTier(1, 1)->Prefab(), nullptr);
}

TEST_F(CataloguesTest, ConnectedItemsComeFromTheirCatalogues) {
  assets.Write("Data/CarSkinsBank.json", R"({"carSkins":[{"m_ID":1},{"m_ID":4}]})");
  game::Car car;
  // A car that names no skin gets null without an error; the log check at the end covers this call
  // too.
  EXPECT_EQ(car.ConnectedSkin(), nullptr);
  car.connectedSkin = 4;
  ASSERT_NE(car.ConnectedSkin(), nullptr);
  EXPECT_EQ(car.ConnectedSkin()->ID(), 4);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CataloguesTest, PrizeContentNamesStayInsideThePrizeFolder) {
  assets.Write("UI/BattlePass/ContentUIPrefabs/Coins.json", R"({"template":{"name":"Coins"}})");
  game::BattlePassPrizeSettings prize;
  prize.PrizeContentPrefabName = "Coins";
  EXPECT_NE(prize.PrizeContentPrefab(), nullptr);
  game::BattlePassPrizeSettings escaping;
  // Climbing three folders up leads to Data/CarsBank, which the fixture did write. The null
  // therefore comes from refusing the path and not from a missing file.
  escaping.PrizeContentPrefabName = "../../../Data/CarsBank";
  EXPECT_EQ(escaping.PrizeContentPrefab(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Refused resource path"));
}

// Applies a foggy level and then one without fog. Fog mode, color and distances are written only
// when fog is on, so the foggy values remain; the fog switch, ambient color, sky color and
// reflection follow the second level.
TEST_F(CataloguesTest, LightingWithFogOffLeavesTheLastFogValues) {
  // Render settings are shared state, so they are reset here and again at the end to keep these
  // values out of other tests.
  engine::RenderSettings::Reset();
  game::LevelConfig foggy;
  foggy.fogEnabled = true;
  foggy.fogMode = engine::FogMode::Exponential;
  foggy.fogColor = engine::Color{0.2f, 0.3f, 0.4f, 1.0f};
  foggy.fogStartDistance = 10.0f;
  foggy.fogEndDistance = 90.0f;
  foggy.skyBoxMaterial = engine::Color{0.1f, 0.2f, 0.3f, 1.0f};
  foggy.ApplyLightingSettings();
  game::LevelConfig clear;
  clear.ambientColor = engine::Color{0.9f, 0.8f, 0.7f, 1.0f};
  clear.environmentReflections = "Cubemaps/Dusk";
  clear.ApplyLightingSettings();

  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  EXPECT_FALSE(settings.fog);
  EXPECT_EQ(settings.fogMode, engine::FogMode::Exponential);
  EXPECT_FLOAT_EQ(settings.fogColor.g, 0.3f);
  EXPECT_FLOAT_EQ(settings.fogStartDistance, 10.0f);
  EXPECT_FLOAT_EQ(settings.fogEndDistance, 90.0f);
  EXPECT_FLOAT_EQ(settings.ambientEquatorColor.r, 0.9f);
  // Compared with the second level's own default, which shows that the foggy level's sky color was
  // replaced.
  EXPECT_FLOAT_EQ(settings.skyboxColor.b, clear.skyBoxMaterial.b);
  EXPECT_EQ(settings.customReflection, "Cubemaps/Dusk");
  engine::RenderSettings::Reset();
}

TEST_F(CataloguesTest, BossBankListsItsBosses) {
  assets.Write("Data/BossBank.json", R"({"Bosses":[{"Type":7,"Name":"Furiosa","AIProfile":"Parameters/AICarProfiles/Boss"}]})");
  const auto& bosses = game::BossBank::Instance().Bosses;
  ASSERT_EQ(bosses.size(), 1u);
  // The file stores the boss type as a number, and 7 must keep reading as Furiosa.
  EXPECT_EQ(bosses[0].Type, game::EBoss::Furiosa);
  EXPECT_EQ(bosses[0].AIProfile, "Parameters/AICarProfiles/Boss");
}

}  // namespace
