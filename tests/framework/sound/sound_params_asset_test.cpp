/*
 * Checks the sound settings from two sides: the real ones that come with the build, and broken
 * ones written into an empty asset folder. The first test follows each name in the settings to the
 * mixer group, snapshot, parameter or clip it stands for. The others fix how failure is reported:
 * a file that can't be loaded is an error, a name the mixer doesn't know is a warning, and in both
 * cases the pointers stay null and the code carries on.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/resources/resource_store.h"
#include "framework/sound/sound_manager.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/framework/framework_test.h"

namespace {

using framework::SoundParamsAsset;

using SoundSettings = test::FrameworkTest;

// The generated settings and mixer, from the build's asset root.
TEST_F(SoundSettings, TheGeneratedSettingsNameTheirMixersGroupsAndSnapshotsAndExistingClips) {
  engine::ResourceStore store;
  const SoundParamsAsset& settings = SoundParamsAsset::Instance();
  ASSERT_NE(settings.audioMixer(), nullptr);
  // The message is built only when the check fails, which means there is a line, so front() is not
  // called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_GT(settings.musicMixTime, 0.0f);
  // A fade has to start at silence and end at full volume, hence 0 at time 0 and 1 at time 1.
  EXPECT_FLOAT_EQ(settings.fadeInCurve.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(settings.fadeInCurve.Evaluate(1.0f), 1.0f);
  for (const auto* snapshot : {&settings.defaultSnapshot, &settings.menuSnapshot, &settings.inGameSnapshot})
    EXPECT_NE(snapshot->snapshot, nullptr) << snapshot->name;
  for (const std::string* name :
       {&settings.masterVolumeParameterName, &settings.musicVolumeParameterName, &settings.sfxVolumeParameterName}) {
    float db = 0;
    // The return value tells whether the mixer exposes a parameter of that name. The level itself
    // doesn't matter.
    EXPECT_TRUE(settings.audioMixer()->GetFloat(*name, db)) << *name;
  }
  ASSERT_NE(settings.defaultAudioMixerGroupForSounds.group, nullptr);
  // With no maps, the loop below would pass without checking anything.
  ASSERT_FALSE(settings.audioMixersData.empty());
  for (const framework::AudioMixerToSoundsMap& map : settings.audioMixersData) {
    EXPECT_NE(map.audioMixerGroup(), nullptr) << map.audioMixer.name;
    for (const std::string& path : map.sounds)
      EXPECT_NE(store.Load<engine::AudioClip>("Sounds/" + path), nullptr) << path;
  }
}

TEST_F(SoundSettings, MissingSettingsAreLoggedAndTheManagerPlaysUnrouted) {
  // Has to stand before Create: from here on assets are looked for in this folder, which is empty.
  test::AssetFolder assets;
  framework::SoundManager::Create(framework::GetUpdater(framework::EUpdateLayer::Sounds));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sound settings Sounds/SoundParams could not be loaded"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mixer Sounds/MainMixer could not be loaded"));
  framework::SoundManager& manager = *framework::SoundManager::Instance();
  manager.SetSoundMuted(true);  // no mixer: nothing to set
  // Without settings there is no group to route to, but a sound object is still handed out.
  const framework::SoundObject* sound = manager.PlaySoundByClipPath("UI/click");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->audioSource()->outputAudioMixerGroup(), nullptr);
}

TEST_F(SoundSettings, UnknownMixerNamesAreLogged) {
  test::AssetFolder assets;
  // A valid mixer without groups or snapshots: it loads, so what fails below is the lookup of
  // names, not the file.
  assets.Write("Sounds/MainMixer.json", R"({"name":"MainMixer","groups":[],"exposedParameters":[],"snapshots":[]})");
  assets.Write("Sounds/SoundParams.json",
               R"({"defaultSnapshot":"Nope","defaultAudioMixerGroupForSounds":"Gone","audioMixersData":[{"audioMixer":"Lost"}]})");
  const SoundParamsAsset& settings = SoundParamsAsset::Instance();
  EXPECT_EQ(settings.defaultSnapshot.snapshot, nullptr);
  EXPECT_EQ(settings.defaultAudioMixerGroupForSounds.group, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sound settings name no mixer snapshot \"Nope\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sound settings name no mixer group \"Gone\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sound settings name no mixer group \"Lost\""));
}

}  // namespace
