#pragma once
// A fresh engine, an in-memory settings store, throw-away asset roots and no game statics left
// from earlier tests. The season pass has stages at 0, 100 and 250 experience.
#include <string>

#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace test {

inline constexpr const char* kTestRewardsAsset = R"({"data":{"isBattlepassEnabled":true,"BattlePassSeasons":[{"Stages":[
  {"Exp":0,"Cost":0,"Free":{"Type":0,"CurrencyAmount":10},"Premium":{"Type":1,"CurrencyAmount":1}},
  {"Exp":100,"Cost":20,"Free":{"Type":0,"CurrencyAmount":50},"Premium":{"Type":1,"CurrencyAmount":5}},
  {"Exp":250,"Cost":30,"Free":{"Type":0,"CurrencyAmount":70},"Premium":{"Type":2,"CustomizationType":3,"CustomizationItemId":4}}
]}]}})";

class GameDataTest : public EngineTest {
 protected:
  GameDataTest() {
    framework::StaticInstances::ResetForTests();
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    assets.Write("Parameters/RewardsAndProgressionParameters.json", kTestRewardsAsset);
  }
  ~GameDataTest() override { framework::StaticInstances::ResetForTests(); }

  engine::KeyValueStore& store() { return engine::KeyValueStore::Shared(); }

  AssetFolder assets;
};

}  // namespace test
