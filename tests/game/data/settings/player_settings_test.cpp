/*
 * Takes the player settings through loading, changing and saving, and compares the exact stored
 * text and the ordered calls to the sound and haptics outputs. Loading makes or reads one shared
 * record and applies it through PlayerSettingsSync; a setter then applies the record, announces
 * the change and saves, in that order. The record, the outputs and the store are shared between
 * tests, so the fixture resets them and registers its own before anything is loaded. Most tests
 * use a store in memory, while the failure test swaps in a real file.
 */
#include "game/data/settings/player_settings.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::PlayerSettings;
using game::PlayerSettingsSync;

// Compared as whole text, so the field order and the lack of spaces matter as much as the values.
constexpr const char* kNewSettingsJson =
    R"({"m_IsSoundEnabled":true,"m_IsMusicEnabled":true,"m_IsVibrationEnabled":true,"m_IsPrivacyPolicyAccepted":false})";

// Records every call the settings make, with the saved text at that moment.
struct Outputs : game::ISettingsSoundOutput, game::ISettingsHapticsOutput {
  // Both interfaces write to one list, so the order between haptics and sound calls can be
  // checked.
  std::vector<std::string> calls;
  // std::to_string writes six decimals, so 0.15 is recorded as 0.150000.
  void SetDefaultAudioMixerSnapshot(float seconds) override { calls.push_back("snapshot " + std::to_string(seconds)); }
  void SetSoundsMuted(bool muted) override { calls.push_back(std::string("sounds muted ") + (muted ? "1" : "0")); }
  void SetMusicMuted(bool muted) override { calls.push_back(std::string("music muted ") + (muted ? "1" : "0")); }
  void SetHapticsEnabled(bool enabled) override { calls.push_back(std::string("haptics ") + (enabled ? "1" : "0")); }
};

class PlayerSettingsTest : public test::EngineTest {
 protected:
  // The reset comes first, so the store and outputs set after it are the ones the test's first
  // load meets.
  PlayerSettingsTest() {
    framework::StaticInstances::ResetForTests();
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    PlayerSettingsSync::SetSoundOutput(&outputs);
    PlayerSettingsSync::SetHapticsOutput(&outputs);
  }
  // Members are destroyed after this body, so the outputs still exist during the reset.
  ~PlayerSettingsTest() override { framework::StaticInstances::ResetForTests(); }

  engine::KeyValueStore& store() { return engine::KeyValueStore::Shared(); }
  // Empty while nothing is stored under the key, which lets a test tell whether a save has
  // happened yet.
  std::string Saved() { return store().GetString("PlayerSettings"); }

  Outputs outputs;
};

// The calls of one full apply, in order. The mute flags are the reverse of the settings: sound on
// gives muted 0.
const std::vector<std::string> kApplyAllOn = {"haptics 1", "snapshot 0.150000", "sounds muted 0", "music muted 0"};

TEST_F(PlayerSettingsTest, FirstRunGivesTheNewRecordAppliesItAndSavesNothing) {
  PlayerSettings::Load();
  ASSERT_NE(PlayerSettings::Current(), nullptr);
  EXPECT_FALSE(store().HasKey("PlayerSettings"));
  std::vector<std::string> twice = kApplyAllOn;
  twice.insert(twice.end(), kApplyAllOn.begin(), kApplyAllOn.end());
  EXPECT_EQ(outputs.calls, twice);  // made once (applies) and applied again
  PlayerSettings::ResetToDefault();
  EXPECT_EQ(Saved(), kNewSettingsJson);
  PlayerSettings::Load();  // once only
  // Still the 8 calls of the two applies above: neither the reset to equal values nor the second
  // load applied anything.
  EXPECT_EQ(outputs.calls.size(), 8u);
}

TEST_F(PlayerSettingsTest, ChangeAppliesThenAnnouncesThenSaves) {
  PlayerSettings::Load();
  PlayerSettings& settings = *PlayerSettings::Current();
  outputs.calls.clear();
  // The handler reads the store when it is called, so the empty text expected below proves that
  // the announcement comes before the save.
  PlayerSettings::Changed.Subscribe([&] { outputs.calls.push_back("Changed, saved: " + Saved()); });
  settings.SetIsMusicEnabled(false);
  EXPECT_EQ(outputs.calls, (std::vector<std::string>{"haptics 1", "snapshot 0.150000", "sounds muted 0", "music muted 1",
                                                      "Changed, saved: "}));
  EXPECT_EQ(Saved(), R"({"m_IsSoundEnabled":true,"m_IsMusicEnabled":false,"m_IsVibrationEnabled":true,"m_IsPrivacyPolicyAccepted":false})");
}

TEST_F(PlayerSettingsTest, WritingAudioOffIsTwoChanges) {
  PlayerSettings::Load();
  std::vector<std::string> savedAtChange;
  PlayerSettings::Changed.Subscribe([&] { savedAtChange.push_back(Saved()); });
  PlayerSettings::Current()->SetIsAudioEnabled(false);
  ASSERT_EQ(savedAtChange.size(), 2u);
  // At the second announcement the store already holds sound off but music still on: the first
  // change was saved in full before the second began.
  EXPECT_EQ(savedAtChange[1], R"({"m_IsSoundEnabled":false,"m_IsMusicEnabled":true,"m_IsVibrationEnabled":true,"m_IsPrivacyPolicyAccepted":false})");
  EXPECT_FALSE(PlayerSettings::Current()->IsAudioEnabled());
  EXPECT_EQ(Saved(), R"({"m_IsSoundEnabled":false,"m_IsMusicEnabled":false,"m_IsVibrationEnabled":true,"m_IsPrivacyPolicyAccepted":false})");
}

TEST_F(PlayerSettingsTest, SavedSettingsAreLoadedAndApplied) {
  // Music is left out and keeps its default of true; vibration holds a number where a boolean is
  // expected.
  store().SetString("PlayerSettings", R"({"m_IsSoundEnabled":false,"m_IsVibrationEnabled":0})");
  PlayerSettings::Load();
  EXPECT_TRUE(log.Contains("PlayerSettings is loaded"));
  const PlayerSettings& settings = *PlayerSettings::Current();
  EXPECT_FALSE(settings.IsSoundEnabled());
  EXPECT_TRUE(settings.IsMusicEnabled());
  EXPECT_TRUE(settings.IsVibrationEnabled());  // wrong type: default, logged
  EXPECT_TRUE(log.Contains("m_IsVibrationEnabled"));
  // Index 2 is the sound call of the first apply, so the saved values are used from the start,
  // with no earlier pass over the defaults.
  EXPECT_EQ(outputs.calls[2], "sounds muted 1");
}

TEST_F(PlayerSettingsTest, UnreadableTextIsKeptUnderABackupKey) {
  store().SetString("PlayerSettings", "m_IsSoundEnabled=false");
  PlayerSettings::Load();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayerSettings load error: "));
  EXPECT_TRUE(PlayerSettings::Current()->IsSoundEnabled());
  // This change triggers a save, after which the old text must still be found under the backup
  // key.
  PlayerSettings::Current()->SetIsVibrationEnabled(false);
  EXPECT_EQ(store().GetString("PlayerSettings.unreadable"), "m_IsSoundEnabled=false");
}

// A failed save is reported; while the store cannot be read nothing is written over the saved
// settings, and once it reads again they come back and are applied.
TEST_F(PlayerSettingsTest, SavesWaitForAStoreThatCanBeReadAndFailuresAreReported) {
  std::string pattern = (std::filesystem::temp_directory_path() / "settings-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  const std::filesystem::path file = folder / "settings.db";
  ASSERT_TRUE(engine::KeyValueStore::Open(file)->SetString("PlayerSettings", R"({"m_IsMusicEnabled":false})"));
  // Read-only lets the load succeed while every save fails, which separates a failed write from a
  // failed read.
  engine::KeyValueStore::SetShared(engine::KeyValueStore::OpenReadOnly(file));
  PlayerSettings::Load();
  PlayerSettings& settings = *PlayerSettings::Current();
  EXPECT_FALSE(settings.IsMusicEnabled());
  settings.SetIsSoundEnabled(false);
  EXPECT_FALSE(settings.Save());

  // Loading works only once per record, so the reset is needed before the second load. The outputs
  // are then registered again.
  framework::StaticInstances::ResetForTests();
  PlayerSettingsSync::SetSoundOutput(&outputs);
  // A folder in the file's place makes the store unreadable, while the real file waits under
  // another name.
  std::filesystem::rename(file, folder / "kept.db");
  std::filesystem::create_directory(file);
  engine::KeyValueStore::SetShared(engine::KeyValueStore::Open(file));
  EXPECT_FALSE(PlayerSettings::Load().storeReadable);
  // The default, although the kept file says false: the saved value can't be seen yet.
  EXPECT_TRUE(PlayerSettings::Current()->IsMusicEnabled());
  PlayerSettings::Current()->SetIsVibrationEnabled(false);  // held back
  std::filesystem::remove(file);
  // The file returns under the same store object, which has to recover without being opened again.
  std::filesystem::rename(folder / "kept.db", file);
  // Cleared so that the last call checked below can only come from applying the recovered
  // settings.
  outputs.calls.clear();
  EXPECT_FALSE(PlayerSettings::Current()->Save());  // the saved settings come back
  EXPECT_FALSE(PlayerSettings::Current()->IsMusicEnabled());
  EXPECT_EQ(outputs.calls.back(), "music muted 1");
  // The save before this one returned false because it took the stored settings back; with those
  // in the record, this one writes.
  EXPECT_TRUE(PlayerSettings::Current()->Save());
  // The shared store is replaced before the folder is deleted, so it no longer refers to a file
  // that is gone.
  engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
  std::filesystem::remove_all(folder);
}

}  // namespace
