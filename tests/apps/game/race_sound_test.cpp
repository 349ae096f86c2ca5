// A race as the game runs it, heard through the offline audio output: the cars on the first
// level of the cycle with the player's finger held down. Every car's engine voices play in the
// mix and follow the car's speed, the race theme comes in from the level's start and fades at the
// level's end, and the mix carries both the music and the engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "game/flow/flow_session.h"
#include "tests/apps/game/flow_race_start.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/resources/resource_store.h"
#include "framework/sound/sound_manager.h"
#include "game/data/the.h"
#include "game/flow/sound/game_music_player.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/race_cars.h"
#include "sdk/engine_sound/engine_sound.h"
#include "tests/framework/framework_test.h"
#include "tests/tools/soundgen/clip_measure.h"

namespace {

constexpr float kFrame = 1.0f / 90.0f;  // the game's fixed frame in scripted runs
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
// Quiet but plainly there; a silent output, or one that carries a stray click, stays far below.
constexpr float kAudibleDbfs = -40.0f;
// Speeds closer than this are not told apart: the engine sound applies its input a frame late.
constexpr float kSpeedResolution = 3.0f;

float Dbfs(const std::vector<float>& samples) { return static_cast<float>(measure::RmsDbfs(samples)); }

// Interleaved stereo samples held at full scale from one frame to the next: the flat tops of a
// clipped mix (a turned-down mix touches full scale only at single frames).
long HeldAtFullScale(const std::vector<float>& samples) {
  long held = 0;
  for (size_t i = 2; i < samples.size(); ++i) held += std::fabs(samples[i]) >= 0.999f && samples[i] == samples[i - 2];
  return held;
}

// One car's engine as the mixer is told it: its speed and each voice's band, pitch and gain.
struct EngineReading {
  float speed = 0.0f;
  std::vector<float> bandRpm;
  std::vector<float> pitch;
  std::vector<float> gain;
};

sdk::EngineSound* EngineOf(game::CarActor& car) { return car.gameObject().GetComponent<sdk::EngineSound>(); }
bool IsEngineVoice(const engine::AudioSource& source) { return source.gameObject().GetComponent<sdk::EngineSound>() != nullptr; }

class RaceSoundTest : public test::FrameworkTest {
 protected:
  RaceSoundTest() {
    engine::Random::Seed(5);
    audio = std::make_unique<engine::AudioSystem>(engine, engine::AudioOutput::Offline);
    inputSystem = std::make_unique<engine::InputSystem>(input);
    input.Add(0.0, engine::InputEvent::ScreenSize(kScreenWidth, kScreenHeight));
    input.Add(0.0, engine::InputEvent::FingerDown(1, {kScreenWidth * 0.5f, kScreenHeight * 0.3f}));
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    session = std::make_unique<game::FlowSession>(0);
    racing = test::RunUntilRacing(engine, kFrame, input, kScreenWidth * 0.5f, kScreenHeight * 0.3f);
  }

  void TearDown() override {
    session.reset();
    FrameworkTest::TearDown();
    engine::KeyValueStore::SetShared(nullptr);
  }

  // The player's finish, as the standings announce it.
  static void FinishRace() { game::The::EventManager().PlayerFinished.Invoke(); }

  void RunFor(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

  // Runs `seconds` of the race and returns the mix rendered meanwhile.
  std::vector<float> Capture(float seconds) {
    audio->StartCapture(static_cast<int>(seconds * static_cast<float>(audio->sampleRate())) + 1024);
    RunFor(seconds);
    audio->StopCapture();
    return audio->captured();
  }

  // The mix of only the sources `heard` keeps; every other source is muted meanwhile (from a frame
  // before, since gain changes ramp over a buffer).
  std::vector<float> CaptureAlone(float seconds, const std::function<bool(const engine::AudioSource&)>& heard) {
    std::vector<engine::Ref<engine::AudioSource>> muted;
    for (engine::AudioSource* source : engine::AudioSource::Enabled()) {
      if (heard(*source) || source->mute()) continue;
      source->SetMute(true);
      muted.emplace_back(source);
    }
    Frame(kFrame);
    std::vector<float> mix = Capture(seconds);
    for (auto& source : muted)
      if (source) source->SetMute(false);
    return mix;
  }

  static std::vector<game::CarActor*> Cars() {
    std::vector<game::CarActor*> cars;
    for (auto& car : game::RaceCars::All())
      if (car) cars.push_back(car.get());
    return cars;
  }

  static EngineReading Read(game::CarActor& car) {
    EngineReading reading;
    reading.speed = car.SpeedInKmPerHour();
    sdk::EngineSound* sound = EngineOf(car);
    for (const auto* set : {&sound->onThrottleBands, &sound->offThrottleBands})
      for (const sdk::EngineSoundBand& band : *set) reading.bandRpm.push_back(band.rpm);
    for (const auto& voice : sound->voices()) {
      const auto& group = voice->outputAudioMixerGroup();
      reading.pitch.push_back(voice->pitch());
      reading.gain.push_back(voice->mute() ? 0.0f : voice->volume() * (group ? group->gain() : 1.0f));
    }
    return reading;
  }

  // Every car of the race has its engine voices playing, routed to the engine group, with a clip
  // and some gain, fed with the car's own speed in km/h; no other engine plays.
  static void ExpectEveryEngineLive() {
    const std::vector<game::CarActor*> cars = Cars();
    ASSERT_EQ(cars.size(), static_cast<size_t>(test::CarsOnGrid()));
    size_t playing = 0;
    for (const engine::AudioSource* source : engine::AudioSource::Enabled())
      playing += source->isClipPlaying() && IsEngineVoice(*source);
    EXPECT_EQ(playing, cars.size() * EngineOf(*cars.front())->voices().size());
    for (game::CarActor* car : cars) {
      SCOPED_TRACE(car->gameObject().name());
      sdk::EngineSound* sound = EngineOf(*car);
      ASSERT_NE(sound, nullptr);
      EXPECT_FLOAT_EQ(sound->currentRpm(), car->SpeedInKmPerHour());
      ASSERT_EQ(sound->voices().size(), sound->onThrottleBands.size() + sound->offThrottleBands.size());
      for (const auto& voice : sound->voices()) {
        ASSERT_TRUE(voice);
        EXPECT_NE(voice->clip(), nullptr);
        EXPECT_TRUE(voice->isClipPlaying());
        ASSERT_NE(voice->outputAudioMixerGroup(), nullptr);
        EXPECT_EQ(voice->outputAudioMixerGroup()->name(), "Engine");
      }
      const EngineReading reading = Read(*car);
      float loudest = 0.0f;
      for (float gain : reading.gain) loudest = std::max(loudest, gain);
      EXPECT_GT(loudest, 0.1f) << "at " << reading.speed << " km/h";
    }
  }

  std::unique_ptr<engine::AudioSystem> audio;
  engine::ResourceStore store;
  engine::ScriptedInputSource input;
  std::unique_ptr<engine::InputSystem> inputSystem;
  std::unique_ptr<game::FlowSession> session;
  bool racing = false;
};

// A faster engine never plays a band lower, and plays some band higher, unless both speeds sit
// below the idle speed or above the top; the loudest band is one of the two around the speed.
void ExpectPitchFollowsSpeed(const std::vector<EngineReading>& readings, const sdk::EngineSound& tuning) {
  for (const EngineReading& r : readings) {
    const size_t loudest = static_cast<size_t>(std::max_element(r.gain.begin(), r.gain.end()) - r.gain.begin());
    const float speed = std::clamp(r.speed, tuning.idleRpm, tuning.maxRpm);
    float below = 0.0f, above = 1e9f;  // the bands around the speed, in the loudest voice's set
    const size_t on = tuning.onThrottleBands.size();
    const size_t first = loudest < on ? 0 : on, last = loudest < on ? on : r.bandRpm.size();
    for (size_t i = first; i < last; ++i) {
      if (r.bandRpm[i] <= speed) below = std::max(below, r.bandRpm[i]);
      if (r.bandRpm[i] >= speed) above = std::min(above, r.bandRpm[i]);
    }
    if (below == 0.0f) below = above;
    if (above == 1e9f) above = below;
    EXPECT_TRUE(r.bandRpm[loudest] == below || r.bandRpm[loudest] == above)
        << "loudest band " << r.bandRpm[loudest] << " at " << r.speed << " km/h";
  }
  for (const EngineReading& slow : readings) {
    for (const EngineReading& fast : readings) {
      if (fast.speed - slow.speed < kSpeedResolution) continue;
      bool higher = false;
      for (size_t i = 0; i < slow.pitch.size(); ++i) {
        EXPECT_GE(fast.pitch[i], slow.pitch[i] - 1e-4f) << "band " << slow.bandRpm[i] << ": " << slow.speed << " vs "
                                                        << fast.speed << " km/h";
        higher = higher || fast.pitch[i] > slow.pitch[i] + 1e-4f;
      }
      if (fast.speed > tuning.idleRpm + kSpeedResolution && slow.speed < tuning.maxRpm) {
        EXPECT_TRUE(higher) << slow.speed << " vs " << fast.speed << " km/h";
      }
    }
  }
}

TEST_F(RaceSoundTest, EveryCarsEngineSoundsAndFollowsItsSpeed) {
  std::vector<EngineReading> readings;
  const auto read = [&] {
    for (game::CarActor* car : Cars()) readings.push_back(Read(*car));
  };
  for (float seconds : {1.0f, 2.0f, 2.0f}) {  // pulling away, then racing
    RunFor(seconds);
    ExpectEveryEngineLive();
    read();
  }
  ExpectPitchFollowsSpeed(readings, *EngineOf(*Cars().front()));
  float fastest = 0.0f;
  for (const EngineReading& r : readings) fastest = std::max(fastest, r.speed);
  EXPECT_GT(fastest, 100.0f) << "the cars are racing";

  // Each car's own voices, everything else muted, come out of the mix.
  for (game::CarActor* car : Cars()) {
    const auto& voices = EngineOf(*car)->voices();
    const std::vector<float> alone = CaptureAlone(0.25f, [&](const engine::AudioSource& s) {
      return std::any_of(voices.begin(), voices.end(), [&](const auto& voice) { return voice.get() == &s; });
    });
    EXPECT_GT(Dbfs(alone), kAudibleDbfs) << car->gameObject().name() << " at " << car->SpeedInKmPerHour() << " km/h";
  }
}

TEST_F(RaceSoundTest, TheMixCarriesTheThemeOverTheEnginesWithoutClipping) {
  RunFor(4.0f);  // the theme is in and the cars are at speed
  framework::SoundObject* theme = framework::SoundManager::Instance()->backgroundMusicObject();
  ASSERT_NE(theme, nullptr);
  const engine::AudioSource* themeSource = theme->audioSource();

  const std::vector<float> race = Capture(1.0f);
  EXPECT_GT(Dbfs(race), kAudibleDbfs);
  EXPECT_EQ(HeldAtFullScale(race), 0) << "the mix clips";

  const float engines = Dbfs(CaptureAlone(1.0f, IsEngineVoice));
  const float music = Dbfs(CaptureAlone(1.0f, [&](const engine::AudioSource& s) { return &s == themeSource; }));
  RecordProperty("mix_dbfs", std::to_string(Dbfs(race)));
  RecordProperty("engines_dbfs", std::to_string(engines));
  RecordProperty("theme_dbfs", std::to_string(music));
  EXPECT_GT(engines, kAudibleDbfs);
  EXPECT_GT(music, kAudibleDbfs);
  // Further down, eight engines cover the theme.
  EXPECT_GT(music, engines - 12.0f) << "theme " << music << " dBFS, engines " << engines << " dBFS";
}

TEST_F(RaceSoundTest, TheThemeComesInAtTheStartFadesAtTheFinishAndReturnsWithTheNextLevel) {
  framework::SoundManager& sounds = *framework::SoundManager::Instance();
  const game::GlobalGameParameters& parameters = game::The::GlobalGameParameters();
  const float mixTime = game::The::SoundParameters().musicMixTime;

  // From the level's start the race theme fades up over the mix time, on the themes group.
  RunFor(mixTime * 0.25f);
  framework::SoundObject* theme = sounds.backgroundMusicObject();
  ASSERT_NE(theme, nullptr);
  engine::AudioSource* themeSource = theme->audioSource();
  const engine::AudioClipPtr themeClip = themeSource->clip();
  EXPECT_EQ(theme->clipFilePath(), parameters.RaceMusicTheme);
  ASSERT_NE(themeSource->outputAudioMixerGroup(), nullptr);
  EXPECT_EQ(themeSource->outputAudioMixerGroup()->name(), "Themes");
  EXPECT_TRUE(theme->isPlaying());
  EXPECT_GT(theme->volume(), 0.0f);
  EXPECT_LT(theme->volume(), parameters.MainThemeRaceVolume);
  RunFor(mixTime);
  EXPECT_EQ(sounds.backgroundMusicObject(), theme);
  EXPECT_NEAR(theme->volume(), parameters.MainThemeRaceVolume, 1e-4f);

  // The finish fades it out over a second and leaves no track; the menu mix silences the engines.
  const float racing = Dbfs(CaptureAlone(0.5f, IsEngineVoice));
  FinishRace();
  RunFor(game::GameMusicPlayer::MusicFadeOutTime * 0.5f);
  EXPECT_FALSE(sounds.IsAnyBackgroundMusicPlaying());
  EXPECT_TRUE(themeSource->isPlaying());
  EXPECT_LT(themeSource->volume(), parameters.MainThemeRaceVolume);
  EXPECT_GT(themeSource->volume(), 0.0f);
  RunFor(game::GameMusicPlayer::MusicFadeOutTime * 0.5f + 0.1f);
  EXPECT_FALSE(themeSource->isPlaying() && themeSource->clip() == themeClip);  // the pool may reuse the source
  EXPECT_LT(Dbfs(CaptureAlone(0.5f, IsEngineVoice)), racing - 40.0f) << "engines on the result screen";

  // The next level of the cycle follows a few seconds on: the theme fades up again and every car sounds.
  for (int frame = 0; frame < 10 * 90 && !sounds.IsAnyBackgroundMusicPlaying(); ++frame) Frame(kFrame);
  theme = sounds.backgroundMusicObject();
  ASSERT_NE(theme, nullptr) << "no next level";
  EXPECT_EQ(theme->clipFilePath(), parameters.RaceMusicTheme);
  RunFor(mixTime + 0.1f);
  EXPECT_EQ(sounds.backgroundMusicObject(), theme);
  EXPECT_TRUE(theme->isPlaying());
  EXPECT_NEAR(theme->volume(), parameters.MainThemeRaceVolume, 1e-4f);
  ExpectEveryEngineLive();
  EXPECT_GT(Dbfs(CaptureAlone(0.5f, IsEngineVoice)), racing - 6.0f);
  const engine::AudioSource* nextTheme = theme->audioSource();
  EXPECT_GT(Dbfs(CaptureAlone(0.5f, [&](const engine::AudioSource& s) { return &s == nextTheme; })), kAudibleDbfs);
}

}  // namespace
