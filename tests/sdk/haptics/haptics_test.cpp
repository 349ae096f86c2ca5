/*
 * Checks that haptic pulses reach the current backend only while haptics are switched on, and how
 * a backend is chosen when none is set. The fixture installs a backend that appends to a vector,
 * so a test plays pulses and compares the list. Backend, switch and device source are static state
 * shared by the tests, so each one has to be put back at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/debug_log.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "sdk/haptics/haptics.h"
#include "game/data/settings/haptics_settings_output.h"
#include "tests/support/engine_fixture.h"

namespace {

using sdk::HapticType;
using sdk::Haptics;

class HapticsTest : public test::EngineTest {
 protected:
  HapticsTest() {
    framework::StaticInstances::ResetForTests();
    // Settings live in memory only, so the tests neither read nor change stored ones.
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    Haptics::SetBackend(std::make_unique<sdk::RecordingHapticsBackend>(played));
    Haptics::SetEnabled(true);
  }
  ~HapticsTest() override {
    // The recording backend writes into the played vector, so it is removed here, before that
    // member is destroyed.
    Haptics::SetBackend(nullptr);
    Haptics::SetEnabled(true);
    framework::StaticInstances::ResetForTests();
  }
  std::vector<HapticType> played;
};

TEST_F(HapticsTest, PlaysOnlyWhileEnabled) {
  Haptics::Play(HapticType::LightImpact);
  Haptics::SetEnabled(false);
  Haptics::Play(HapticType::HeavyImpact);
  Haptics::SetEnabled(true);
  Haptics::Play(HapticType::Success);
  EXPECT_EQ((std::vector<HapticType>{HapticType::LightImpact, HapticType::Success}), played);
  EXPECT_STREQ("MediumImpact", sdk::HapticTypeName(HapticType::MediumImpact));
  // 42 lies outside the enum's named values and gets the fallback name.
  EXPECT_STREQ("Unknown", sdk::HapticTypeName(static_cast<HapticType>(42)));
}

TEST_F(HapticsTest, SwitchFollowsThePlayersVibrationSetting) {
  game::ConnectHapticsToSettings();
  game::PlayerSettings::Load();
  EXPECT_TRUE(Haptics::IsEnabled());
  // The switch follows at once: no frame or save comes between the change and the check.
  game::PlayerSettings::Current()->SetIsVibrationEnabled(false);
  EXPECT_FALSE(Haptics::IsEnabled());
  Haptics::Play(HapticType::Selection);
  EXPECT_TRUE(played.empty());
  game::PlayerSettings::Current()->SetIsVibrationEnabled(true);
  Haptics::Play(HapticType::Selection);
  EXPECT_EQ(1u, played.size());
}

TEST_F(HapticsTest, WithoutADeviceAPulseIsOneDebugLine) {
  Haptics::SetBackend(std::make_unique<sdk::LogHapticsBackend>());
  Haptics::Play(HapticType::Warning);
  EXPECT_TRUE(log.lines().empty()) << "debug logging is off";
  engine::DebugLog::SetEnabled(true);
  Haptics::Play(HapticType::Warning);
  // Turned off before the checks, so a failing one can't leave debug logging on for later tests.
  engine::DebugLog::SetEnabled(false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[debug] Haptic feedback: Warning"));
  // One line for two pulses: the first, sent while debug logging was off, left nothing.
  EXPECT_EQ(1, log.Count(engine::LogLevel::Info));
}

// The first pulse without a backend asks the executable's device source once; a source that finds
// no device, or none installed (a headless run), leaves the debug line.
TEST_F(HapticsTest, TheFirstPulseTakesTheDeviceElseTheDebugLine) {
  // Static because the source is a plain function pointer: a lambda with captures wouldn't convert
  // to one. Both are set anew below for this run.
  static std::vector<HapticType>* s_Played;
  static int s_Asked;
  s_Played = &played;
  s_Asked = 0;
  // Clearing the backend is what makes the next pulse ask the source.
  Haptics::SetBackend(nullptr);
  Haptics::SetDeviceBackendSource([]() -> std::unique_ptr<sdk::IHapticsBackend> {
    ++s_Asked;
    return std::make_unique<sdk::RecordingHapticsBackend>(*s_Played);
  });
  Haptics::Play(HapticType::Success);
  Haptics::Play(HapticType::Failure);
  EXPECT_EQ((std::vector<HapticType>{HapticType::Success, HapticType::Failure}), played);
  // The second pulse used the backend that the first one had obtained.
  EXPECT_EQ(1, s_Asked);

  engine::DebugLog::SetEnabled(true);
  // The plus sign turns the lambda into a function pointer, so both entries of the list have the
  // same type.
  for (sdk::Haptics::DeviceBackendSource source :
       {+[]() -> std::unique_ptr<sdk::IHapticsBackend> { return nullptr; }, static_cast<sdk::Haptics::DeviceBackendSource>(nullptr)}) {
    Haptics::SetDeviceBackendSource(source);
    // Cleared in each round, or the backend chosen in the round before would stay and the new
    // source would not be asked.
    Haptics::SetBackend(nullptr);
    Haptics::Play(HapticType::Warning);
  }
  engine::DebugLog::SetEnabled(false);
  Haptics::SetDeviceBackendSource(nullptr);
  EXPECT_EQ(2u, played.size());
  // One line for each of the two sources, while the recorded pulses stay at two.
  EXPECT_EQ(2, log.Count(engine::LogLevel::Info));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[debug] Haptic feedback: Warning"));
}

}  // namespace
