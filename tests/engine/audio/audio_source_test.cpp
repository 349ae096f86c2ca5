/*
 * Tests the playback state of an audio source without any mixing: each test builds a source on a
 * silent clip and moves time on by calling Advance itself. Play, Pause, UnPause and Stop decide
 * whether the clip position moves, while one-shots run beside the clip in their own list. A source
 * counts as playing when either of the two is sounding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AudioSource;

class AudioSourceTest : public test::EngineTest {
 protected:
  // A mono clip of `seconds` at 100 Hz.
  static std::shared_ptr<const engine::AudioClip> Clip(const char* name, float seconds) {
    return std::make_shared<engine::AudioClip>(name, 100, 1, std::vector<float>(static_cast<size_t>(seconds * 100.0f)));
  }
  // The object is created inactive so that the clip and the play-on-awake flag are set before
  // activation, which is the moment the flag is acted on.
  AudioSource& MakeSource(bool playOnAwake = false) {
    auto* object = engine::GameObject::Create("Sound", nullptr, false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetPlayOnAwake(playOnAwake);
    source->SetClip(Clip("Engine", 2.0f));
    object->SetActive(true);
    return *source;
  }
};

TEST_F(AudioSourceTest, PlayPauseUnPauseStop) {
  AudioSource& source = MakeSource();
  EXPECT_FALSE(source.isPlaying());

  source.Play();
  source.Advance(0.5f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(0.5f, source.time());

  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  source.Advance(1.0f);
  EXPECT_FLOAT_EQ(0.5f, source.time()) << "a paused source holds its place";

  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  source.Advance(1.0f);
  EXPECT_FLOAT_EQ(1.5f, source.time());

  // A second Play on a running source goes back to the beginning; only UnPause carries on from the
  // held position.
  source.Play();
  EXPECT_FLOAT_EQ(0.0f, source.time()) << "Play restarts";
  source.Pause();
  // Stop on a paused source clears the pause as well as the position, which is why the UnPause
  // below has no effect.
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(source.isPaused());
  EXPECT_FLOAT_EQ(0.0f, source.time());
  source.UnPause();
  EXPECT_FALSE(source.isPlaying()) << "nothing to resume after Stop";

  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.isPlaying()) << "without a clip nothing plays";
}

TEST_F(AudioSourceTest, ClipEndsOrLoopsAtThePitchRate) {
  AudioSource& source = MakeSource();
  source.SetPitch(2.0f);
  source.Play();
  source.Advance(0.75f);
  EXPECT_FLOAT_EQ(1.5f, source.time());
  // Position moves by time times pitch: 1.5 + 0.5 · 2 = 2.5, beyond the 2 s clip, so playback
  // ends.
  source.Advance(0.5f);
  EXPECT_FALSE(source.isPlaying()) << "ran out";

  source.SetLoop(true);
  source.Play();
  // The same 2.5 s with looping on wraps around the 2 s clip to 0.5.
  source.Advance(1.25f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(0.5f, source.time(), 1e-5f);

  source.SetVolume(1.5f);
  // Out-of-range settings are clamped, not refused: volume 1.5 becomes 1 and pitch -7 becomes -3.
  source.SetPitch(-7.0f);
  EXPECT_FLOAT_EQ(1.0f, source.volume());
  EXPECT_FLOAT_EQ(-3.0f, source.pitch());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
  AudioSource& source = MakeSource();
  source.PlayOneShot(Clip("Click", 0.5f), 0.5f);
  source.PlayOneShot(Clip("Crash", 1.0f));
  ASSERT_EQ(2u, source.oneShots().size());
  EXPECT_FLOAT_EQ(0.5f, source.oneShots()[0].volumeScale);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(0.0f, source.time()) << "the clip itself is not started";

  // The 0.5 s click is over and leaves the list, so the crash moves to index 0 with 0.4 s left.
  source.Advance(0.6f);
  ASSERT_EQ(1u, source.oneShots().size());
  EXPECT_EQ("Crash", source.oneShots()[0].clip->name());
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();
  // Uses up those 0.4 s. With no one-shot left and the clip not started, the source no longer
  // counts as playing.
  source.Advance(0.5f);
  EXPECT_FALSE(source.isPlaying());

  source.PlayOneShot(Clip("Horn", 1.0f));
  source.Stop();
  EXPECT_TRUE(source.oneShots().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
  AudioSource& quiet = MakeSource(false);
  EXPECT_FALSE(quiet.isPlaying());
  AudioSource& awake = MakeSource(true);
  EXPECT_TRUE(awake.isPlaying());
  awake.Advance(0.5f);

  // Disabling stops instead of pausing, so enabling again starts from 0 and not from the 0.5 s
  // reached before.
  awake.SetEnabled(false);
  EXPECT_FALSE(awake.isPlaying());
  awake.SetEnabled(true);
  EXPECT_TRUE(awake.isPlaying());
  EXPECT_FLOAT_EQ(0.0f, awake.time());
}

}  // namespace
