/*
 * Checks the car engine sound at three levels: the band mixing function alone, one component with
 * made-up clips, and eight cars through the real mixer and assets. The component tests set speed
 * and pedal, run frames and then read volume and pitch from the voices. The mix test renders
 * offline, captures the output and measures its peak and its average level.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/resources/resource_store.h"
#include "sdk/engine_sound/engine_sound.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(BandMix, CrossFadesTheNeighbouringBandsAtEqualPowerAndPitchesBySpeed) {
  const std::array<float, 3> bands = {40.0f, 100.0f, 170.0f};
  struct Case {
    float rpm;
    std::array<float, 3> volumes;
    std::array<float, 3> pitches;
  };
  // Pitch is the speed divided by the band's own, held between 0.5 and 2. At 70 the first band
  // gets 70 / 40 = 1.75, the second 0.7, and the third's 0.41 is raised to 0.5. As 70 lies halfway
  // between 40 and 100, both bands play at 0.70711, whose squares add up to 1. Below the first
  // band or above the last, that band plays alone.
  for (const Case& c : {Case{10.0f, {1, 0, 0}, {0.5f, 0.5f, 0.5f}},
                        Case{40.0f, {1, 0, 0}, {1.0f, 0.5f, 0.5f}},
                        Case{70.0f, {0.70711f, 0.70711f, 0}, {1.75f, 0.7f, 0.5f}},
                        Case{100.0f, {0, 1, 0}, {2.0f, 1.0f, 0.58824f}},
                        Case{400.0f, {0, 0, 1}, {2.0f, 2.0f, 2.0f}}}) {
    std::array<sdk::BandLevel, 3> out{};
    sdk::MixBands(bands, c.rpm, 0.5f, 2.0f, out);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(out[i].volume, c.volumes[i], 1e-4) << c.rpm << " band " << i;
      EXPECT_NEAR(out[i].pitch, c.pitches[i], 1e-4) << c.rpm << " band " << i;
    }
  }
}

class EngineSoundTest : public test::EngineTest {
 protected:
  sdk::EngineSound& NewEngine() {
    auto* object = engine::GameObject::Create("Car");
    // Inactive while the loader is set, so the voices are made with it once the object is
    // activated.
    object->SetActive(false);
    auto* sound = object->AddComponent<sdk::EngineSound>();
    sound->clipLoader = [](std::string_view path) {
      // A tenth of a second of mono sound at a constant level, named after the path asked for. No
      // asset files are needed.
      return std::make_shared<const engine::AudioClip>(std::string(path), 48000, 1, std::vector<float>(4800, 0.1f));
    };
    object->SetActive(true);
    return *sound;
  }
  static float Volume(const sdk::EngineSound& sound, size_t voice) { return sound.voices()[voice]->volume(); }
};

TEST_F(EngineSoundTest, FiveLoopingVoicesPlayFromTheFirstEnabling) {
  sdk::EngineSound& sound = NewEngine();
  // Voices 0 to 2 are the on-throttle bands from low to high, 3 and 4 the off-throttle ones. The
  // tests below rely on this order.
  ASSERT_EQ(sound.voices().size(), 5u);
  for (const auto& voice : sound.voices()) {
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_TRUE(voice->loop());
    ASSERT_NE(voice->clip(), nullptr);
  }
  // The loader names a clip by its path, so the name shows which file the voice asked for.
  EXPECT_EQ(sound.voices()[0]->clip()->name(), "Sounds/Engine/engine_on_low");
  EXPECT_EQ(sound.voices()[4]->clip()->name(), "Sounds/Engine/engine_off_high");
  sound.SetEnabled(false);
  for (const auto& voice : sound.voices()) EXPECT_FALSE(voice->isPlaying());
}

TEST_F(EngineSoundTest, ThePedalCrossFadesTheSetsAndTheSpeedPicksAndPitchesTheBands) {
  sdk::EngineSound& sound = NewEngine();
  sound.SetCurrentRpm(100.0f);  // the middle on-throttle band at pitch 1
  Frame(0.02f);
  EXPECT_EQ(Volume(sound, 1), 0.0f);  // coasting: only the off-throttle set sounds
  // Only the sum is checked, so the test doesn't depend on how the two off-throttle bands share
  // this speed.
  EXPECT_GT(Volume(sound, 3) + Volume(sound, 4), 0.0f);
  sound.SetGasPedalPressed(true);
  // Long enough for the fade to start but not to finish. The three frames of 0.05 below bring the
  // time to 0.21 seconds, by which it is complete.
  Frame(0.06f);
  float halfway = Volume(sound, 1);
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, sound.volume);
  Frames(3, 0.05f);
  EXPECT_FLOAT_EQ(Volume(sound, 1), sound.volume);
  EXPECT_FLOAT_EQ(sound.voices()[1]->pitch(), 1.0f);
  EXPECT_EQ(Volume(sound, 0) + Volume(sound, 2) + Volume(sound, 3) + Volume(sound, 4), 0.0f);
  sound.SetCurrentRpm(0.0f);  // standing: the lowest band at the idle floor
  Frame(0.02f);
  EXPECT_FLOAT_EQ(Volume(sound, 0), sound.volume);
  // At 0 the pitch is worked out from idleRpm instead, divided by the lowest band's 40.
  EXPECT_NEAR(sound.voices()[0]->pitch(), sound.idleRpm / 40.0f, 1e-5);
}

// Eight cars at race speeds through the game's own mixer and clips, mixed offline.
TEST(EngineSoundMix, EightCarsMixWithoutClipping) {
  const char* root = std::getenv("RACE_GENERATED_ASSETS");
  // Without the variable the test fails instead of being skipped.
  ASSERT_NE(root, nullptr);
  std::ifstream file(std::string(root) + "/Sounds/MainMixer.json");
  std::string error;
  // Exceptions are turned off in the parse, so a malformed file gives a discarded value and no
  // throw.
  auto mixer = engine::AudioMixer::FromJson(nlohmann::ordered_json::parse(file, nullptr, false), error);
  ASSERT_NE(mixer, nullptr) << error;
  for (const char* parameter : {"MasterVolume", "MusicVolume", "SFXVolume"}) mixer->SetFloat(parameter, 0.0f);
  mixer->TransitionToSnapshot(*mixer->FindSnapshot("InGame"), 0.0f);

  engine::Engine engine;
  engine::ResourceStore store;
  engine::LogCapture log;
  // A fixed seed keeps anything drawn from the engine's random numbers the same from run to run.
  engine::Random::Seed(7);
  {
    // Lives in an inner scope, so the audio system is gone before the engine is shut down.
    engine::AudioSystem audio(engine, engine::AudioOutput::Offline);
    std::vector<sdk::EngineSound*> cars;
    for (int i = 0; i < 8; ++i) {
      auto* object = engine::GameObject::Create("Car");
      object->SetActive(false);
      auto* sound = object->AddComponent<sdk::EngineSound>();
      // Set before activation, so the voices have their mixer group from the start.
      sound->outputAudioMixerGroup = mixer->FindGroup("Engine");
      object->SetActive(true);
      cars.push_back(sound);
    }
    constexpr int kFrames = 5 * 60;
    audio.StartCapture(engine::AudioSystem::kSampleRate * 6);
    for (int frame = 0; frame < kFrames; ++frame) {
      for (int i = 0; i < 8; ++i) {
        // Each car climbs from 20 over the five seconds, car 0 towards 220 and car 7 towards 255,
        // so the cars don't run at one pitch.
        cars[i]->SetCurrentRpm(20.0f + (200.0f + 5.0f * i) * frame / kFrames);
        // The pedal is up for every fourth block of frames. Car 0 has blocks of 20 and lets go in
        // frames 60 to 79, while car 7 has blocks of 41, so the releases drift apart.
        cars[i]->SetGasPedalPressed((frame / (20 + 3 * i)) % 4 != 3);  // shifts now and then
      }
      engine.RunFrame(1.0f / 60.0f);
    }
    // Eight cars with five voices each.
    EXPECT_EQ(audio.activeVoices(), 40);
    float peak = 0;
    double sum = 0;
    for (float s : audio.captured()) {
      peak = std::max(peak, std::fabs(s));
      sum += double(s) * s;
    }
    testing::Test::RecordProperty("peak_dbfs", std::to_string(20 * std::log10(peak)));
    // Ten times the logarithm of the mean square equals twenty times that of its root, so no
    // square root is needed.
    testing::Test::RecordProperty("rms_dbfs", std::to_string(10 * std::log10(sum / audio.captured().size())));
    EXPECT_LT(peak, 0.891f) << "peak " << 20 * std::log10(peak) << " dBFS";  // -1 dBFS
    EXPECT_GT(std::sqrt(sum / audio.captured().size()), 0.02) << "the engines are audible";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);  // every band clip was found
  }
  engine.Shutdown();
}

}  // namespace
