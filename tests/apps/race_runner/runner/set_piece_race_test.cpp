// A full race on a level with every kind of set piece: each acted when the cars came (the cannon
// fired, the launcher's rockets blew the ice block away, the magnet caught falling crates) and
// every car finished.
#include <gtest/gtest.h>

#include "apps/race_runner/runner/bot_opponents.h"
#include "apps/race_runner/runner/race_runner.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resource_store.h"
#include "game/race/trackside/master_cannon.h"
#include "game/race/trackside/object_spawner.h"
#include "game/race/trackside/penetrator_master.h"
#include "game/race/trackside/rigidbody_magnet.h"
#include "tests/framework/framework_test.h"

namespace {

class SetPieceRaceTest : public test::FrameworkTest {
 protected:
  engine::ResourceStore store;
};

template <class T>
T* Find() {
  for (const auto& object : engine::Engine::Current().objects())
    if (!object->destroyed())
      if (auto* found = object->GetComponent<T>()) return found;
  return nullptr;
}

bool IceBlockStands() {
  for (const auto& object : engine::Engine::Current().objects())
    if (!object->destroyed() && object->name() == "IceBlock_1") return true;
  return false;
}

TEST_F(SetPieceRaceTest, EightCarsFinishPastACannonARocketLauncherWithItsIceBlockAndAMagnet) {
  race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
  const race_runner::RaceResult result = runner.Run({"Level_05", 8, 1, 3, 600.0f});
  SCOPED_TRACE(result.ToText());
  ASSERT_EQ(result.cars.size(), 8u);
  for (const race_runner::CarResult& car : result.cars) EXPECT_TRUE(car.isFinished);

  const auto* cannon = Find<game::MasterCannon>();
  ASSERT_NE(nullptr, cannon);
  EXPECT_GT(cannon->ShotsFired(), 0);
  const auto* launcher = Find<game::PenetratorMaster>();
  ASSERT_NE(nullptr, launcher);
  EXPECT_LT(launcher->Charges, 4) << "rockets left the launcher";
  EXPECT_FALSE(IceBlockStands()) << "a rocket blew the ice block away";
  const auto* spawner = Find<game::Object_Spawner>();
  ASSERT_NE(nullptr, spawner);
  EXPECT_GT(spawner->SpawnedCount(), 0);
  const auto* magnet = Find<game::SC_RigidbodyMagnet>();
  ASSERT_NE(nullptr, magnet);
  EXPECT_GT(magnet->CaughtCount(), 0) << "crates, never cars";
}

}  // namespace
