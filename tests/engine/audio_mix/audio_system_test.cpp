/*
 * Runs sources through the real mixer and checks the samples that come out: gains, pitch, looping,
 * pausing, one-shots, mixer groups and the limiter. Constant clips make most levels simple
 * products or sums, and counting sounding frames turns durations into exact numbers. One frame
 * step of 0.02 s yields 960 output frames at 48000 per second. The last test uses its own engine
 * to check how the output is chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/voice_mixer.h"
#include "tests/engine/audio_mix/audio_fixture.h"

namespace {

using test::AudioTest;
constexpr int kRate = engine::AudioSystem::kSampleRate;

TEST_F(AudioTest, APlayingSourceSoundsWithVolumeGroupAndListenerGains) {
  engine::AudioMixer mixer("Main");
  auto group = mixer.AddGroup("Fx");
  // -6.0206 dB is a factor of 0.5, so the expected level is 0.8 · 0.5 · 0.5 · 0.5 = 0.1. No
  // transition is asked for; the mixer's first snapshot applies by itself.
  mixer.AddSnapshot("Default", {{group.get(), -6.0206f}});
  engine::AudioSource& source = NewSource(Constant(0.8f, 1.0f));
  source.SetVolume(0.5f);
  source.SetOutputAudioMixerGroup(group);
  engine::AudioListener::SetVolume(0.5f);
  source.Play();
  Frames(2, kFrame);
  // The listener volume is static and would carry over into other tests. It is reset before the
  // first assertion, since a failed ASSERT leaves the test early.
  engine::AudioListener::SetVolume(1.0f);
  ASSERT_EQ(CapturedFrames(), size_t(2 * kFrame * kRate));
  EXPECT_NEAR(Left(0), 0.8f * 0.5f * 0.5f * 0.5f, 1e-4);
  EXPECT_NEAR(audio.captured()[1], Left(0), 1e-7);  // mono plays on both sides
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 2 * kFrame, 1e-4);
}

TEST_F(AudioTest, AClipEndsByItselfAndPitchChangesHowLongItSounds) {
  struct Case {
    float pitch;
    int clipRate;
    size_t expectedFrames;
  };
  // Every clip holds 4800 samples. The sounding length is 4800 · (output rate / clip rate) /
  // pitch, so pitch 2 gives 2400 frames, while pitch 0.5 or half the clip rate gives 9600.
  for (const Case& c : {Case{1.0f, kRate, 4800}, Case{2.0f, kRate, 2400}, Case{0.5f, kRate, 9600}, Case{1.0f, kRate / 2, 9600}}) {
    // A new capture for each case, so that the count does not include the sounds of the cases
    // before.
    audio.StartCapture(kRate);
    engine::AudioSource& source = NewSource(Constant(0.5f, 0.1f * kRate / c.clipRate, c.clipRate));
    source.SetPitch(c.pitch);
    source.Play();
    // 0.4 s is 19200 frames, enough for the longest case to end.
    Frames(20, kFrame);
    EXPECT_FALSE(source.isPlaying()) << c.pitch;
    EXPECT_NEAR(double(SoundingFrames()), double(c.expectedFrames), 2.0) << c.pitch << " " << c.clipRate;
  }
}

TEST_F(AudioTest, ALoopKeepsSoundingAndWrapsItsTime) {
  engine::AudioSource& source = NewSource(Constant(0.5f, 0.05f));
  source.SetLoop(true);
  source.Play();
  Frames(10, kFrame);
  EXPECT_TRUE(source.isPlaying());
  // The 2400-sample clip goes round four times here; equal counts mean that not one silent frame
  // appears at the seams.
  EXPECT_EQ(SoundingFrames(), CapturedFrames());
  EXPECT_LT(source.time(), 0.05f);
}

TEST_F(AudioTest, PauseHoldsThePositionStopCutsMuteSilencesButPlaysOn) {
  engine::AudioSource& source = NewSource(Constant(0.5f, 2.0f));
  source.Play();
  Frames(5, kFrame);
  source.Pause();
  Frames(5, kFrame);
  EXPECT_NEAR(source.time(), 5 * kFrame, 1e-4);
  // This and the later level checks read the newest sample, so they say nothing about how the
  // level moves right after a change.
  EXPECT_EQ(Left(CapturedFrames() - 1), 0.0f);
  source.UnPause();
  Frames(5, kFrame);
  EXPECT_NEAR(source.time(), 10 * kFrame, 1e-4);
  EXPECT_NEAR(Left(CapturedFrames() - 1), 0.5f, 1e-5);
  source.SetMute(true);
  // Unlike Pause, mute lets the position run on: it reaches 12 frames although the output is zero.
  Frames(2, kFrame);
  EXPECT_EQ(Left(CapturedFrames() - 1), 0.0f);
  EXPECT_NEAR(source.time(), 12 * kFrame, 1e-4);
  source.SetMute(false);
  source.Stop();
  Frames(2, kFrame);
  EXPECT_EQ(Left(CapturedFrames() - 1), 0.0f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayAgainRestartsAndSetTimeSeeks) {
  // Each sample's value equals its time in seconds, so the captured level tells which part of the
  // clip was played.
  auto clip = std::make_shared<const engine::AudioClip>("ramp", kRate, 1, [] {
    std::vector<float> ramp(kRate);
    for (int i = 0; i < kRate; ++i) ramp[i] = float(i) / kRate;
    return ramp;
  }());
  engine::AudioSource& source = NewSource(clip);
  source.Play();
  Frames(10, kFrame);
  source.SetTime(0.5f);
  Frame(kFrame);
  // The last 960 captured frames belong to the latest step, so this is the first sample after the
  // seek.
  EXPECT_NEAR(Left(CapturedFrames() - 960), 0.5f, 1e-3);
  source.Play();
  Frame(kFrame);
  EXPECT_NEAR(Left(CapturedFrames() - 960), 0.0f, 1e-3);
}

TEST_F(AudioTest, OneShotsOverlapOnOneSourceAndStopEndsThem) {
  engine::AudioSource& source = NewSource(nullptr);
  source.PlayOneShot(Constant(0.25f, 0.1f));
  Frame(kFrame);
  source.PlayOneShot(Constant(0.25f, 0.1f), 0.5f);
  Frame(kFrame);
  EXPECT_NEAR(Left(CapturedFrames() - 1), 0.25f + 0.125f, 1e-5);
  EXPECT_EQ(source.oneShots().size(), 2u);
  source.Stop();
  Frame(kFrame);
  EXPECT_EQ(Left(CapturedFrames() - 1), 0.0f);
  source.PlayOneShot(Constant(0.25f, 0.05f));
  Frames(5, kFrame);
  EXPECT_FALSE(source.isPlaying());
  // Two steps of 960 before Stop plus the 0.05 s clip of 2400. The exact match also shows that
  // Stop leaves no tail behind.
  EXPECT_EQ(SoundingFrames(), size_t(2 * 960 + 2400));
}

TEST_F(AudioTest, DestroyingOrDisablingASourceSilencesIt) {
  engine::AudioSource& kept = NewSource(Constant(0.25f, 5.0f));
  engine::AudioSource& destroyed = NewSource(Constant(0.25f, 5.0f));
  engine::AudioSource& disabled = NewSource(Constant(0.25f, 5.0f));
  for (auto* s : {&kept, &destroyed, &disabled}) s->Play();
  Frame(kFrame);
  EXPECT_NEAR(Left(CapturedFrames() - 1), 0.75f, 1e-5);
  // The component reference must not be used after this; only the other two sources are touched or
  // heard from here on.
  engine::Destroy(&destroyed.gameObject());
  disabled.gameObject().SetActive(false);
  Frame(kFrame);
  EXPECT_NEAR(Left(CapturedFrames() - 1), 0.25f, 1e-5);
}

TEST_F(AudioTest, ASnapshotMovesTheGroupsGainAcrossFrames) {
  engine::AudioMixer mixer("Main");
  auto group = mixer.AddGroup("Fx");
  mixer.AddSnapshot("Loud", {});
  // "Loud" was added first and is in force at the start, leaving the group's gain unchanged until
  // the transition begins.
  engine::AudioMixerSnapshot& silent = mixer.AddSnapshot("Silent", {{group.get(), -80.0f}});
  engine::AudioSource& source = NewSource(Constant(0.5f, 5.0f));
  source.SetOutputAudioMixerGroup(group);
  source.Play();
  Frame(kFrame);
  silent.TransitionTo(0.1f);
  // 0.04 s of a 0.1 s transition, so the level lies strictly between both ends. Four more steps
  // make 0.12 s and finish it.
  Frames(2, kFrame);
  float mid = Left(CapturedFrames() - 1);
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 0.5f);
  Frames(4, kFrame);
  // Exactly zero: the lowest level counts as silence, where a plain -80 dB factor of 0.0001 would
  // leave 0.00005.
  EXPECT_EQ(Left(CapturedFrames() - 1), 0.0f);
}

TEST_F(AudioTest, LoudSumsAreHeldInsideFullScale) {
  for (int i = 0; i < 4; ++i) NewSource(Constant(0.9f, 1.0f)).Play();
  Frame(kFrame);
  // Four times 0.9 is 3.6, and the very first output frame is already at the ceiling, so the
  // limiter needs no time to react.
  EXPECT_FLOAT_EQ(Left(0), engine::VoiceMixer::kLimiterCeiling);
}

// Four sines in phase sum to 3.6 times full scale: the mix is turned down whole, keeping the
// waveform (a clamp would flatten most of it), and a quiet sound after it comes back to its level.
TEST_F(AudioTest, ALoudSumIsTurnedDownWithoutClippingAndTheLevelComesBack) {
  // A whole number of cycles fits the one-second clip, so looping it joins up without a jump that
  // could disturb the peaks.
  constexpr float kHz = 441.0f;
  std::vector<float> wave(static_cast<size_t>(kRate));
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = std::sin(6.2831853f * kHz * float(i) / float(kRate));
  auto scaled = [&](float amplitude) {
    std::vector<float> samples(wave);
    for (float& s : samples) s *= amplitude;
    return std::make_shared<const engine::AudioClip>("sine", kRate, 1, std::move(samples));
  };
  std::vector<engine::AudioSource*> loud;
  for (int i = 0; i < 4; ++i) {
    loud.push_back(&NewSource(scaled(0.9f)));
    loud.back()->SetLoop(true);
    loud.back()->Play();
  }
  Frames(10, kFrame);
  size_t flat = 0;
  float loudPeak = 0.0f;
  for (size_t i = 0; i < CapturedFrames(); ++i) {
    // Under a clamp, every sample of the 3.6 sine with |sin| above 1 / 3.6 would land here, about
    // 82 % of them. A scaled sine comes this close to full scale only around its tops.
    flat += std::fabs(Left(i)) >= 0.999f;
    loudPeak = std::max(loudPeak, std::fabs(Left(i)));
  }
  EXPECT_LE(loudPeak, 1.0f);
  EXPECT_GT(loudPeak, 0.9f) << "turned down to full scale, not below";
  EXPECT_LT(flat, CapturedFrames() / 10) << "flattened tops";  // a clamp flattens 80 %

  for (engine::AudioSource* source : loud) source->Stop();
  engine::AudioSource& quiet = NewSource(scaled(0.25f));
  quiet.SetLoop(true);
  quiet.Play();
  Frames(25, kFrame);  // 0.5 s: twice the limiter's release
  float quietPeak = 0.0f;
  // Looks only at the last 0.1 s, after the limiter has let go. That is about 44 cycles, enough to
  // catch a true peak.
  for (size_t i = CapturedFrames() - size_t(0.1f * kRate); i < CapturedFrames(); ++i)
    quietPeak = std::max(quietPeak, std::fabs(Left(i)));
  EXPECT_NEAR(quietPeak, 0.25f, 0.0025f);
}

TEST(AudioOutputChoice, ADummyDriverMeansOfflineMixing) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer from getenv. The pointer itself is afterwards
  // only compared with null, to choose between restoring and unsetting.
  std::string saved = old != nullptr ? old : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    engine::Engine engine;
    // Created before the audio system so that the message logged during its construction is
    // caught.
    engine::LogCapture log;
    engine::AudioSystem audio(engine, engine::AudioOutput::Automatic);
    EXPECT_FALSE(audio.usesDevice());
    EXPECT_TRUE(log.Contains("no sound device"));
    EXPECT_EQ(engine::AudioSystem::Current(), &audio);
  }
  if (old != nullptr) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  // The block above has ended and destroyed the audio system, which must also clear the
  // current-system pointer.
  EXPECT_EQ(engine::AudioSystem::Current(), nullptr);
}

}  // namespace
