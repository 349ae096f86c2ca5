/*
 * Writes WAV clips, a mixer and the sound settings to disk, then starts audio output and creates
 * the manager that reads them. That order is the rule to keep: creating the manager loads the
 * settings and the mixer, so files written later come too late for it. Tests then drive the
 * manager and look at the result through mixer() and Volume().
 */
#pragma once
// A sound manager over a small asset folder of its own: a mixer, sound settings and a few clips,
// played through the offline audio system, fades ticking on the Sounds layer.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_codec.h"
#include "engine/audio/audio_system.h"
#include "engine/curve/animation_curve.h"
#include "framework/sound/sound_manager.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/framework/framework_test.h"

namespace test {

class SoundManagerTest : public FrameworkTest {
 protected:
  static constexpr float kShortClip = 0.25f;  // UI/click, Car/crash
  static constexpr float kMixTime = 1.0f;     // the settings' cross-mix time

  SoundManagerTest() {
    for (const char* path : {"UI/click", "Car/crash"}) WriteClip(path, kShortClip);
    for (const char* path : {"Music/menu", "Music/race", "Music/boss"}) WriteClip(path, 4.0f);
    // UI and World hang under SFX, so lowering SFXVolume silences both. The Menu snapshot lowers
    // just those two, which gives the transition test two different targets.
    assets.Write("Sounds/MainMixer.json", R"({"name":"MainMixer",
      "groups":[{"name":"Music","parent":"Master"},{"name":"SFX","parent":"Master"},
                {"name":"UI","parent":"SFX"},{"name":"World","parent":"SFX"}],
      "exposedParameters":[{"name":"MasterVolume","group":"Master"},{"name":"MusicVolume","group":"Music"},
                           {"name":"SFXVolume","group":"SFX"}],
      "snapshots":[{"name":"Default","volumes":[]},
                   {"name":"Menu","volumes":[{"group":"UI","volume":-6.0},{"group":"World","volume":-20.0}]}]})");
    nlohmann::ordered_json curve;
    engine::to_json(curve, engine::AnimationCurve::LinearZeroToOne());
    // Music/menu stands in both maps with different volumes, so a test can tell which map won.
    // Car/crash stands in neither and has to fall back to World.
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(R"({"musicMixTime":1.0,"fadeInCurve":null,
      "defaultSnapshot":"Default","menuSnapshot":"Menu","inGameSnapshot":"Default",
      "masterVolumeParameterName":"MasterVolume","musicVolumeParameterName":"MusicVolume",
      "sfxVolumeParameterName":"SFXVolume","defaultAudioMixerGroupForSounds":"World",
      "audioMixersData":[{"audioMixer":"Music","soundVolumeOverride":0.5,"sounds":["Music/menu","Music/race","Music/boss"]},
                         {"audioMixer":"UI","soundVolumeOverride":0.8,"sounds":["UI/click","Music/menu"]}]})");
    settings["fadeInCurve"] = curve;  // linear 0 -> 1: fade volumes are easy to predict
    assets.Write("Sounds/SoundParams.json", settings.dump());
    audio = std::make_unique<engine::AudioSystem>(engine, engine::AudioOutput::Offline);
    framework::SoundManager::Create(framework::GetUpdater(framework::EUpdateLayer::Sounds));
    manager = framework::SoundManager::Instance();
  }

  void WriteClip(const std::string& path, float seconds) {
    // One channel at 8000 samples a second: 0.25 s gives 2000 samples of constant level 0.1, and 4
    // s gives 32000.
    const auto bytes = engine::EncodeWav16({8000, 1, std::vector<float>(static_cast<size_t>(8000 * seconds), 0.1f)});
    assets.Write("Sounds/" + path + ".wav", std::string(bytes.begin(), bytes.end()));
  }
  engine::AudioMixer& mixer() const { return *framework::SoundParamsAsset::Instance().audioMixer(); }
  static float Volume(const framework::SoundObject* sound) { return sound->audioSource()->volume(); }

  // Declared before the audio system, so it is destroyed after it.
  AssetFolder assets;
  std::unique_ptr<engine::AudioSystem> audio;
  // Not owned, and not refreshed: after OnGameReset a test has to ask Instance() again.
  framework::SoundManager* manager = nullptr;
};

}  // namespace test
