/*
 * Gives catalogue tests a car bank with known numbers, built from TierJson and written to disk
 * before the test body runs. A test can add further asset files, but has to write them before the
 * Instance() call that reads them. The static instances are reset on both sides of a test, so a
 * bank loaded from one folder does not carry over.
 */
#pragma once
// A small car catalogue over throw-away asset roots: car 1 with three tiers, car 2 with one.
#include <string>

#include "framework/utils/static_instances.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace test {

// TierJson(3) gives body "Body3" and three lists of two equal stages, each with Value 3 and Cost
// 10. The cost does not depend on `value`, so every tier totals 6 x 10 = 60.
inline std::string TierJson(int value) {
  const std::string stage = R"({"Value":)" + std::to_string(value) + R"(,"Cost":10,"PremiumCost":0})";
  const std::string stages = "[" + stage + "," + stage + "]";
  return R"({"carAssetName":"Body)" + std::to_string(value) + R"(","HandlingUpgradeValues":)" + stages +
         R"(,"MaxSpeedUpgradeValues":)" + stages + R"(,"AccelerationUpgradeValues":)" + stages + "}";
}

class CatalogueTest : public EngineTest {
 protected:
  CatalogueTest() {
    framework::StaticInstances::ResetForTests();
    assets.Write("Data/CarsBank.json", R"({"cars":[
      {"m_ID":1,"carName":"Comet","cost":0,"tiers":[)" + TierJson(1) + "," + TierJson(2) + "," + TierJson(3) + R"(]},
      {"m_ID":2,"carName":"Viper","cost":500,"costPremium":5,"premium":true,"tiers":[)" + TierJson(4) + R"(]}]})");
  }
  ~CatalogueTest() override { framework::StaticInstances::ResetForTests(); }

  AssetFolder assets;
};

}  // namespace test
