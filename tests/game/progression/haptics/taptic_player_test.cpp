// A scene's TapticPlayer pulses through the haptics package, and not at all with vibration off.
#include "game/progression/haptics/taptic_player.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug_log.h"
#include "engine/resources/action_list.h"
#include "engine/core/game_object.h"
#include "engine/resources/template.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/settings/haptics_settings_output.h"
#include "sdk/haptics/haptics.h"
#include "tests/support/allocations/allocation_counter.h"
#include "tests/support/engine_fixture.h"

namespace {

using sdk::HapticType;
using sdk::Haptics;

class TapticPlayerTest : public test::EngineTest {
 protected:
  // The recording backend writes into the fixture's own list, so the tests can read the pulses
  // back in order. The component is registered here because the template below names it by text
  // and could not create it otherwise.
  TapticPlayerTest() {
    framework::StaticInstances::ResetForTests();
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    Haptics::SetBackend(std::make_unique<sdk::RecordingHapticsBackend>(played));
    Haptics::SetEnabled(true);
    game::RegisterTapticPlayer();
  }
  // The backend is removed while the list it writes to still exists, as members are destroyed
  // after this body. Vibration is switched back on because the setting is shared with later tests.
  ~TapticPlayerTest() override {
    Haptics::SetBackend(nullptr);
    Haptics::SetEnabled(true);
    framework::StaticInstances::ResetForTests();
  }
  std::vector<HapticType> played;
};

TEST_F(TapticPlayerTest, ButtonEventPlaysTheAuthoredPulseUnlessVibrationIsOff) {
  const auto button = engine::Template::Parse(
      R"({"template":{"name":"Button","components":[{"type":"TapticPlayer","fields":{"haptic":6}}]}})", "Test/Button");
  ASSERT_NE(button, nullptr);
  auto* player = button->Instantiate()->GetComponent<game::TapticPlayer>();
  ASSERT_NE(player, nullptr);
  engine::ActionList onClick;
  // The button's action is bound by method name, the way authored data does it, so this also
  // checks that Play can be found under that name.
  ASSERT_TRUE(onClick.Add(*player, "Play"));

  game::ConnectHapticsToSettings();
  game::PlayerSettings::Load();
  onClick.Invoke();
  game::PlayerSettings::Current()->SetIsVibrationEnabled(false);
  onClick.Invoke();
  game::PlayerSettings::Current()->SetIsVibrationEnabled(true);
  // A component made in code has no authored pulse and plays its default, MediumImpact. Of the
  // three attempts two are recorded, the middle one having been made with vibration off.
  engine::GameObject::Create("Default")->AddComponent<game::TapticPlayer>()->Play();
  EXPECT_EQ(played, (std::vector<HapticType>{HapticType::HeavyImpact, HapticType::MediumImpact}));
}

// Without a haptic device each pulse is a debug line; a race gives many, so with debug logging
// off (the default) a pulse formats nothing and allocates nothing.
TEST_F(TapticPlayerTest, WithoutADevicePulsesAreDebugLinesAndCostNothingWhileTheyAreOff) {
  Haptics::SetBackend(std::make_unique<sdk::LogHapticsBackend>());
  auto* player = engine::GameObject::Create("Bump")->AddComponent<game::TapticPlayer>();
  player->haptic = HapticType::LightImpact;
  ASSERT_FALSE(engine::DebugLog::Enabled());
  player->Play();  // warm: anything made once is made now
  // The counter is compared before and after, so allocations made during set-up and the warming
  // call do not count.
  const int64_t before = test::AllocationCount();
  for (int i = 0; i < 100; ++i) player->Play();
  EXPECT_EQ(test::AllocationCount() - before, 0);
  EXPECT_TRUE(log.lines().empty());

  engine::DebugLog::SetEnabled(true);
  player->Play();
  // Debug logging is a global switch, so it is turned off again before the check, whose failure
  // therefore cannot leave it on.
  engine::DebugLog::SetEnabled(false);
  EXPECT_TRUE(log.Contains("[debug] Haptic feedback: LightImpact"));
}

}  // namespace
