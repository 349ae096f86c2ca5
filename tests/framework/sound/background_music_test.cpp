/*
 * Tests the background track of the sound manager: replacing, fading and cross-mixing it. The
 * manager keeps one sound object as the current track, a MusicFader changes the volume of one
 * audio source, and a MusicMixer pairs two faders for a cross-mix. Time moves in frames of 0.02 s,
 * so 25 frames are half of a one-second fade. A fade reaches its final volume on one tick and ends
 * on the next, which is why many tests run 51 frames in all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/framework/sound/sound_fixture.h"

namespace {

using framework::MusicFader;
using framework::SoundObject;

class BackgroundMusic : public test::SoundManagerTest {
 protected:
  SoundObject* Track() const { return manager->backgroundMusicObject(); }
  // A straight line from 0 to 1, so the expected volume of a fade-in is simply the elapsed share
  // times the target.
  static const engine::AnimationCurve& Linear() {
    static const engine::AnimationCurve curve = engine::AnimationCurve::LinearZeroToOne();
    return curve;
  }
};

TEST_F(BackgroundMusic, ANewPathReplacesTheTrackAndTheSamePathIsANoOp) {
  manager->SetNewBackgroundMusic("Music/menu", 0.7f);
  SoundObject* menu = Track();
  ASSERT_NE(menu, nullptr);
  EXPECT_FLOAT_EQ(Volume(menu), 0.7f);  // the routing volume (0.5) is overwritten
  EXPECT_TRUE(menu->audioSource()->loop());
  EXPECT_TRUE(manager->IsCurrentlyPlayingBackgroundMusic("menu"));
  // Plays 0.2 s, so a restart of the track would show as a smaller playback time.
  Frames(10, 0.02f);
  const float playedTo = menu->audioSource()->time();

  // The path is already playing, so the whole call is ignored, the new volume included. The next
  // call does nothing either, because there is a track.
  manager->SetNewBackgroundMusic("Music/menu", 0.2f);
  manager->SetNewBackgroundMusicIfNone("Music/race");
  EXPECT_EQ(Track(), menu);
  EXPECT_FLOAT_EQ(Volume(menu), 0.7f);
  EXPECT_FLOAT_EQ(menu->audioSource()->time(), playedTo);

  manager->SetNewBackgroundMusic("Music/race", 0.4f);
  EXPECT_EQ(Track(), menu);  // released, so the oldest free object plays the new track
  EXPECT_EQ(menu->clipFilePath(), "Music/race");
  EXPECT_TRUE(manager->IsCurrentlyPlayingBackgroundMusic("race"));
  EXPECT_LT(menu->audioSource()->time(), playedTo);
  // Counts the playing objects to show that the replaced track does not sound on beside the new
  // one.
  EXPECT_EQ(std::count_if(manager->soundObjectsPool().objectsList().begin(), manager->soundObjectsPool().objectsList().end(),
                          [](const auto& sound) { return sound->isPlaying(); }),
            1);
  EXPECT_FLOAT_EQ(manager->CurrentBackgroundMusicVolume(), 0.4f);
  manager->SetBackgroundMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(manager->CurrentBackgroundMusicVolume(), 0.3f);
}

TEST_F(BackgroundMusic, AnEmptyOrMissingPathStopsTheTrackAndLeavesNone) {
  // An empty path and a path without a clip act alike: the old track stops and none takes its
  // place, with or without a fade.
  for (const char* path : {"", "Music/none"}) {
    manager->SetNewBackgroundMusic("Music/menu", 1.0f);
    SoundObject* menu = Track();
    manager->SetNewBackgroundMusic(path, 1.0f);
    EXPECT_FALSE(manager->IsAnyBackgroundMusicPlaying()) << path;
    EXPECT_FALSE(menu->isPlaying()) << path;
    // Reading the volume works without a track and gives 1.
    EXPECT_FLOAT_EQ(manager->CurrentBackgroundMusicVolume(), 1.0f);
    manager->SetNewBackgroundMusic(path, Linear(), 1.0f, 1.0f);
    EXPECT_FALSE(manager->IsAnyBackgroundMusicPlaying()) << path;
  }
  for (const auto& sound : manager->soundObjectsPool().objectsList()) EXPECT_TRUE(sound->CanBeUsed());
  manager->SetNewBackgroundMusic("Music/menu", 1.0f);
  manager->MixToNewBackgroundMusic("", 1.0f);  // nothing to mix to: the track plays on
  EXPECT_TRUE(manager->IsCurrentlyPlayingBackgroundMusic("menu"));
}

TEST_F(BackgroundMusic, FadeInStartsAtTheCurvesStartAndEndsAtTheVolume) {
  manager->SetNewBackgroundMusic("Music/menu", Linear(), 1.0f, 0.8f);
  SoundObject* menu = Track();
  // The curve's start is applied within the call, so the track is never heard at full volume
  // before the first frame.
  EXPECT_FLOAT_EQ(Volume(menu), 0.0f);
  Frames(25, 0.02f);
  // Half of the second has passed: 0.5 × 0.8 = 0.4.
  EXPECT_NEAR(Volume(menu), 0.4f, 1e-4);
  Frames(25, 0.02f);
  EXPECT_NEAR(Volume(menu), 0.8f, 1e-4);
  ASSERT_NE(MusicFader::FaderOf(*menu->audioSource()), nullptr);  // the last tick ends it
  Frame(0.02f);
  EXPECT_EQ(MusicFader::FaderOf(*menu->audioSource()), nullptr);
  EXPECT_TRUE(menu->isPlaying());
}

TEST_F(BackgroundMusic, AFadeEndsWhenItsSoundObjectIsHandedToTheNextTrack) {
  manager->SetNewBackgroundMusic("Music/menu", Linear(), 1.0f, 0.8f);
  SoundObject* menu = Track();
  Frames(10, 0.02f);
  manager->SetNewBackgroundMusic("Music/race", 0.3f);  // the released object carries the new track
  ASSERT_EQ(Track(), menu);
  EXPECT_EQ(MusicFader::FaderOf(*menu->audioSource()), nullptr);
  // Runs 1.2 s, past the end of the old fade. A fader left on the reused object would have moved
  // the volume away from 0.3 by then.
  Frames(60, 0.02f);
  EXPECT_FLOAT_EQ(Volume(menu), 0.3f);
  EXPECT_TRUE(manager->IsCurrentlyPlayingBackgroundMusic("race"));
  EXPECT_TRUE(menu->isPlaying());
}

TEST_F(BackgroundMusic, FadeOutForgetsTheTrackAtOnceAndStopsItAtTheEnd) {
  manager->FadeOutBackgroundMusic(1.0f);  // no track: nothing
  manager->SetNewBackgroundMusic("Music/menu", 0.6f);
  SoundObject* menu = Track();
  manager->FadeOutBackgroundMusic(1.0f);
  EXPECT_FALSE(manager->IsAnyBackgroundMusicPlaying());
  EXPECT_FLOAT_EQ(Volume(menu), 0.6f);  // curve(1) × its volume
  // The fading object is still playing and so not free, which means the new track gets another
  // one.
  manager->SetNewBackgroundMusic("Music/race", 1.0f);  // a new track while the old one fades
  Frames(25, 0.02f);
  // Half of the fade-out is over: 0.6 × 0.5 = 0.3.
  EXPECT_NEAR(Volume(menu), 0.3f, 1e-4);
  EXPECT_TRUE(menu->isPlaying());
  Frames(26, 0.02f);
  EXPECT_FALSE(menu->isPlaying());
  // The clip is cleared at the end as well, not just stopped.
  EXPECT_EQ(menu->audioClip(), nullptr);
  EXPECT_TRUE(manager->IsCurrentlyPlayingBackgroundMusic("race"));
}

TEST_F(BackgroundMusic, CrossMixFadesTheOldTrackOutAndTheNewOneIn) {
  manager->MixToNewBackgroundMusic("Music/menu", 1.0f);  // no track yet: a fade-in over the mix time
  Frames(51, 0.02f);
  SoundObject* menu = Track();
  EXPECT_NEAR(Volume(menu), 1.0f, 1e-4);
  manager->MixToNewBackgroundMusic("Music/menu", 0.3f);  // the same path: nothing
  EXPECT_EQ(manager->musicMixers().count(), 1);
  // The idle mixer shows that mixing to the path already playing started nothing.
  EXPECT_FALSE(manager->musicMixers().objectsList()[0]->IsActive());

  manager->MixToNewBackgroundMusic("Music/race", 0.6f);
  SoundObject* race = Track();
  ASSERT_NE(race, menu);
  EXPECT_FLOAT_EQ(Volume(race), 0.0f);
  Frames(25, 0.02f);
  // Halfway, the old track has gone from 1.0 to 0.5 and the new one has reached half of its target
  // 0.6.
  EXPECT_NEAR(Volume(menu), 0.5f, 1e-4);
  EXPECT_NEAR(Volume(race), 0.3f, 1e-4);
  Frames(26, 0.02f);
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_EQ(menu->audioClip(), nullptr);
  EXPECT_NEAR(Volume(race), 0.6f, 1e-4);
  EXPECT_FALSE(manager->musicMixers().objectsList()[0]->IsActive());
}

TEST_F(BackgroundMusic, ASecondCrossMixForceStopsTheFirstMixersFaderOnTheSharedTrack) {
  manager->SetNewBackgroundMusic("Music/menu", 1.0f);
  SoundObject* menu = Track();
  manager->MixToNewBackgroundMusic("Music/race", 1.0f);
  SoundObject* race = Track();
  Frames(25, 0.02f);  // halfway: menu at 0.5, race at 0.5
  const framework::MusicMixer& first = *manager->musicMixers().objectsList()[0];

  manager->MixToNewBackgroundMusic("Music/boss", 1.0f);
  // The first mixer is still busy fading menu out, so the mixer pool has to grow to two.
  ASSERT_EQ(manager->musicMixers().count(), 2);
  const framework::MusicMixer& second = *manager->musicMixers().objectsList()[1];
  EXPECT_FALSE(first.currentFader().IsActive());  // its fade-in of race was force-stopped
  EXPECT_TRUE(first.previousFader().IsActive());  // the fade-out of menu goes on
  // A source has one fader at a time: race now belongs to the second mixer's fade-out, no longer
  // to the first mixer's fade-in.
  EXPECT_EQ(MusicFader::FaderOf(*race->audioSource()), &second.previousFader());
  EXPECT_NEAR(Volume(race), 0.5f, 1e-4);  // fading out from where the first mix left it

  Frames(13, 0.02f);
  // 13 frames are 0.26 s, so 0.74 of the starting volume 0.5 is left, which is 0.37.
  EXPECT_NEAR(Volume(race), 0.5f * 0.74f, 1e-3);
  // Menu has now faded for 25 + 13 + 13 = 51 frames and is stopped, while race is only 26 frames
  // into its own fade-out.
  Frames(13, 0.02f);  // the first mix is over
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_TRUE(race->isPlaying());
  Frames(25, 0.02f);
  EXPECT_FALSE(race->isPlaying());
  EXPECT_NEAR(Volume(Track()), 1.0f, 1e-4);
  EXPECT_TRUE(manager->IsCurrentlyPlayingBackgroundMusic("boss"));
}

TEST_F(BackgroundMusic, VolumeFadesOfTheTrack) {
  manager->SetNewBackgroundMusic("Music/menu", 0.2f);
  SoundObject* menu = Track();
  manager->ChangeBackgroundMusicVolume(1.0f, 0.8f);
  Frames(25, 0.02f);
  // Unlike a fade-in, this change starts from the current volume: halfway from 0.2 to 0.8 is 0.5.
  EXPECT_NEAR(Volume(menu), 0.5f, 1e-4);
  manager->FadeBackgroundMusicVolume(Linear(), 1.0f, 0.0f, false);  // from 0.5 towards 0, played backwards
  // Played backwards, the fade begins at its target 0 and climbs back to 0.5, the volume it was
  // started from.
  EXPECT_NEAR(Volume(menu), 0.0f, 1e-4);
  Frames(51, 0.02f);
  EXPECT_NEAR(Volume(menu), 0.5f, 1e-4);
  manager->FadeBackgroundMusicVolume(Linear(), 0.5f);
  Frames(13, 0.02f);
  // 0.26 s of 0.5 s puts the curve at 0.52. The volume is that curve value itself, not a blend
  // with the 0.5 from before.
  EXPECT_NEAR(Volume(menu), 0.52f, 1e-4);
  manager->ChangeBackgroundMusicVolume(0.0f, 0.9f);  // no time: there at the next tick
  Frame(0.02f);
  EXPECT_FLOAT_EQ(Volume(menu), 0.9f);
  EXPECT_TRUE(menu->isPlaying());

  auto music = mixer().FindGroup("Music");
  manager->SetAudioMixerGroupForBackgroundMusic(nullptr);
  EXPECT_EQ(menu->audioSource()->outputAudioMixerGroup(), nullptr);
  manager->SetAudioMixerGroupForBackgroundMusic(music);
  EXPECT_EQ(menu->audioSource()->outputAudioMixerGroup(), music);
  manager->ClearAudioMixerGroupForBackgroundMusic();
  EXPECT_EQ(menu->audioSource()->outputAudioMixerGroup(), nullptr);
  // The track is forgotten at once, so the volume change below has no target and throws. A
  // fade-out without a track, by contrast, does nothing.
  manager->FadeOutBackgroundMusic(0.1f);
  EXPECT_THROW(manager->ChangeBackgroundMusicVolume(1.0f, 0.5f), engine::NullReferenceError);
}

TEST_F(BackgroundMusic, ANewFadeOfASourceStopsTheOlderOneWithoutItsCompletion) {
  engine::AudioSource& source = *manager->PlaySoundLoopedByClipPath("Car/crash", 1.0f)->audioSource();
  int firstDone = 0, secondDone = 0;
  manager->ApplyFadeToSound(source, Linear(), 1.0f, [&](engine::AudioSource&) { ++firstDone; }, 1.0f);
  Frames(10, 0.02f);
  // Takes over the source after 0.2 s of the first fade. The callback counts only if it receives
  // this very source.
  manager->ApplyFadeToSound(source, Linear(), 0.2f, [&](engine::AudioSource& s) { secondDone += &s == &source; }, 0.5f);
  // 1.2 s outlasts both fades, so a completion of the first one would have shown by now.
  Frames(60, 0.02f);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_NEAR(source.volume(), 0.5f, 1e-4);
  EXPECT_TRUE(source.isPlaying());  // a fade-in keeps its source
}

}  // namespace
