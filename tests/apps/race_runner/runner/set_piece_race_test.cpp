// Full races on the levels with set pieces: each set piece acted when the cars came (every cannon
// fired, every launcher's rockets blew its ice block away, every magnet caught falling crates,
// every blast threw its drum) and every car finished. Level_05 holds one of each kind. And the
// race allocates nothing on the levels whose set pieces make shots, bursts and crates.
#include <gtest/gtest.h>

#include <string>

#include "apps/race_runner/runner/bot_opponents.h"
#include "apps/race_runner/runner/race_runner.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resource_store.h"
#include "game/race/trackside/master_cannon.h"
#include "game/race/trackside/object_spawner.h"
#include "game/race/trackside/penetrator_master.h"
#include "game/race/trackside/pooled_set_piece.h"
#include "game/race/trackside/rigidbody_magnet.h"
#include "framework/vfx/vfx_manager.h"
#include "sdk/haptics/haptics.h"
#include "tests/framework/framework_test.h"
#include "tests/support/allocations/race_allocation_probe.h"

namespace {

class SetPieceRaceTest : public test::FrameworkTest {
 protected:
  engine::ResourceStore store;
};

struct Acted {
  int cannons = 0, launchers = 0, iceBlocks = 0, magnets = 0, blasts = 0;
};

// Counts the set pieces left in the level after the race and checks each one acted.
Acted ExpectEverySetPieceActed() {
  Acted seen;
  for (const auto& object : engine::Engine::Current().objects()) {
    if (object->destroyed()) continue;
    const std::string& name = object->name();
    SCOPED_TRACE(name);
    if (const auto* cannon = object->GetComponent<game::MasterCannon>()) {
      ++seen.cannons;
      EXPECT_GT(cannon->ShotsFired(), 0);
    }
    if (const auto* launcher = object->GetComponent<game::PenetratorMaster>()) {
      ++seen.launchers;
      EXPECT_LT(launcher->Charges, static_cast<int>(launcher->Rocket.size())) << "rockets left the launcher";
    }
    // Still standing: no rocket blew it away (a blown one is parked below the level).
    const auto* parked = object->GetComponent<game::PooledSetPiece>();
    if (name.starts_with("IceBlock_") && (parked == nullptr || !parked->CanBeUsed())) ++seen.iceBlocks;
    if (const auto* spawner = object->GetComponent<game::Object_Spawner>()) {
      EXPECT_GT(spawner->SpawnedCount(), 0);
    }
    if (const auto* magnet = object->GetComponent<game::SC_RigidbodyMagnet>()) {
      ++seen.magnets;
      EXPECT_GT(magnet->CaughtCount(), 0) << "crates, never cars";
    }
    if (name.starts_with("BlastDrum_")) {
      ++seen.blasts;
      EXPECT_FALSE(object->activeSelf()) << "the first car through the fuse threw it";
    }
    // The thrown drum was shown: its debris fell apart from it.
    if (name.starts_with("Debris_")) {
      EXPECT_EQ(object->transform().parent(), nullptr);
    }
  }
  return seen;
}

struct LevelSetPieces {
  const char* level;
  int cannons, launchers, magnets, blasts;
};

class SetPieceRaceOnLevelTest : public SetPieceRaceTest, public ::testing::WithParamInterface<LevelSetPieces> {};

// One race per test: a race runs on a fresh engine.
TEST_P(SetPieceRaceOnLevelTest, EightCarsFinishPastTheSetPiecesAndEachActed) {
  const LevelSetPieces& c = GetParam();
  race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
  const race_runner::RaceResult result = runner.Run({c.level, 8, 1, 3, 600.0f});
  SCOPED_TRACE(result.ToText());
  ASSERT_EQ(result.cars.size(), 8u);
  for (const race_runner::CarResult& car : result.cars) EXPECT_TRUE(car.isFinished);
  const Acted seen = ExpectEverySetPieceActed();
  EXPECT_EQ(c.cannons, seen.cannons);
  EXPECT_EQ(c.launchers, seen.launchers);
  EXPECT_EQ(0, seen.iceBlocks) << "every ice block was blown away";
  EXPECT_EQ(c.magnets, seen.magnets);
  EXPECT_EQ(c.blasts, seen.blasts);
}

INSTANTIATE_TEST_SUITE_P(Levels, SetPieceRaceOnLevelTest,
                         ::testing::Values(LevelSetPieces{"Level_05", 1, 1, 1, 1}, LevelSetPieces{"Level_01", 0, 1, 0, 1},
                                           LevelSetPieces{"Level_02", 1, 1, 0, 0}, LevelSetPieces{"Level_03", 1, 0, 1, 1},
                                           LevelSetPieces{"Level_04", 0, 1, 0, 1}, LevelSetPieces{"Level_06", 1, 0, 1, 0}),
                         [](const ::testing::TestParamInfo<LevelSetPieces>& info) { return std::string(info.param.level); });

class SetPieceRaceAllocationTest : public SetPieceRaceTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // No motor here: the desktop haptics would log every pulse of the player's hits.
  SetPieceRaceAllocationTest() { sdk::Haptics::SetEnabled(false); }
  ~SetPieceRaceAllocationTest() override { sdk::Haptics::SetEnabled(true); }
};

// Counted as the race benchmark counts, from 2 s after the start to the first finish, with the
// effects on as in the game: every shot, burst and crate comes from what the level made.
TEST_P(SetPieceRaceAllocationTest, NothingIsAllocatedWhileTheSetPiecesAct) {
  framework::VFXManager::CreateOnEffectsLayer();
  test::AllocationProbe probe;
  probe.Arm();
  // As in the benchmark: the captured lines are the test's, not the race's ("ItHappened2").
  engine::Log::RemoveSink(&log);
  race_runner::RaceResult result;
  {
    race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
    result = runner.Run({GetParam(), 8, 3, 1, 600.0f});
  }
  engine::Log::AddSink(&log);
  probe.Disarm();
  ASSERT_EQ(result.cars.size(), 8u);
  ASSERT_TRUE(probe.IsMeasured());
  EXPECT_GT(probe.physicsSteps(), 2000);
  EXPECT_EQ(probe.allocations(), 0) << "over " << probe.physicsSteps() << " physics steps";
  const Acted seen = ExpectEverySetPieceActed();
  EXPECT_EQ(seen.cannons, 1);
}

// A cannon and a launcher; a cannon and a magnet; one of each with a blast.
INSTANTIATE_TEST_SUITE_P(Levels, SetPieceRaceAllocationTest, ::testing::Values("Level_02", "Level_06", "Level_05"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
