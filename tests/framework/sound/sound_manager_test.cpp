/*
 * Plays clips through the manager and checks which pooled source is taken, where it is routed and
 * how loud it is. Time moves only through Frame and Frames, so clip ends, pauses and transitions
 * fall on known steps. A sound object is free for reuse when it neither plays nor counts as
 * paused, and much of the pool and pause behaviour below follows from that. Later tests cover the
 * clip cache, the mute table, snapshots and the manager's end at a game reset.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_listener.h"
#include "tests/framework/sound/sound_fixture.h"

namespace {

using framework::SoundManager;
using framework::SoundObject;
using framework::SoundPlayParameters;

using SoundManagerTest = test::SoundManagerTest;

TEST_F(SoundManagerTest, PlaysOnPooledSourcesUnderThePersistentRootAndGrowsForAFourthSound) {
  ASSERT_EQ(manager->soundObjectsPool().count(), 3);
  SoundObject* first = manager->PlaySoundByClipPath("UI/click");
  SoundObject* second = manager->PlaySoundByClipPath("UI/click");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);  // the same path twice takes two sources
  EXPECT_TRUE(first->isPlaying() && second->isPlaying());
  EXPECT_EQ(first->transform().parent()->gameObject().name(), "<<--SOUNDS-->>");
  manager->PlaySoundByClipPath("Car/crash");
  // The third sound takes the last of the three initial objects, so growth may only show with the
  // next one.
  EXPECT_EQ(manager->soundObjectsPool().count(), 3);
  SoundObject* fourth = manager->PlaySoundByClipPath("Car/crash");
  EXPECT_EQ(manager->soundObjectsPool().count(), 4);
  EXPECT_TRUE(fourth->isPlaying());

  // 20 frames of 0.02 s make 0.4 s, well past the 0.25 s of both clips.
  Frames(20, 0.02f);  // every clip has ended: the oldest free source is reused, the pool keeps its size
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(manager->PlaySoundByClipPath("Car/crash"), first);
  EXPECT_EQ(manager->soundObjectsPool().count(), 4);
  // The lookup from source to object has to work for an object added by growth too, not just for
  // the initial ones.
  EXPECT_EQ(SoundObject::GetByAudioSource(fourth->audioSource()), fourth);
}

TEST_F(SoundManagerTest, RoutesByTheFirstMapThatListsThePathElseToTheDefaultGroup) {
  struct Case {
    const char* path;
    const char* group;
    float volume;
  };
  // The volume is the override of the matching map. Car/crash matches no map, so it keeps 1.0.
  for (Case c : {Case{"Music/menu", "Music", 0.5f},  // listed by both maps: the first wins
                 {"UI/click", "UI", 0.8f},
                 {"Car/crash", "World", 1.0f}}) {
    SoundObject* sound = manager->PlaySoundByClipPath(c.path);
    ASSERT_NE(sound, nullptr) << c.path;
    const engine::AudioSource& source = *sound->audioSource();
    ASSERT_NE(source.outputAudioMixerGroup(), nullptr) << c.path;
    EXPECT_EQ(source.outputAudioMixerGroup()->name(), c.group) << c.path;
    EXPECT_FLOAT_EQ(source.volume(), c.volume) << c.path;
    EXPECT_FALSE(source.loop());
    EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
    EXPECT_EQ(sound->clipFilePath(), c.path);
  }
}

TEST_F(SoundManagerTest, ParameterisedAndLoopedPlaysScaleTheRoutingVolume) {
  const SoundObject* withParameters = manager->PlaySoundByClipPath("UI/click", SoundPlayParameters{true, 0.5f, 1.5f});
  EXPECT_TRUE(withParameters->audioSource()->loop());
  EXPECT_FLOAT_EQ(withParameters->audioSource()->pitch(), 1.5f);
  // The map's override and the caller's volume multiply: 0.8 * 0.5 = 0.4 here, and 0.5 * 0.6 = 0.3
  // for the looped clip below.
  EXPECT_FLOAT_EQ(Volume(withParameters), 0.8f * 0.5f);
  const SoundObject* looped = manager->PlaySoundLoopedByClipPath("Music/race", 0.6f);
  EXPECT_TRUE(looped->audioSource()->loop());
  EXPECT_FLOAT_EQ(Volume(looped), 0.5f * 0.6f);
  Frames(30, 0.02f);  // past the click's length: a looped sound goes on
  EXPECT_TRUE(withParameters->isPlaying());
}

TEST_F(SoundManagerTest, EmptyPathsPlayNothingAndMissingClipsAreLookedUpOnceAndLastZero) {
  EXPECT_EQ(manager->PlaySoundByClipPath(""), nullptr);
  EXPECT_EQ(manager->PlaySoundLoopedByClipPath("", 1.0f), nullptr);
  // An empty path must be turned away before a pooled object is taken, or one of them would now
  // carry a clip path or be marked as used.
  for (const auto& sound : manager->soundObjectsPool().objectsList()) EXPECT_TRUE(sound->clipFilePath().empty());

  EXPECT_EQ(manager->GetClip("UI/none"), nullptr);
  // The count is 1 here and still 1 after three more requests for the same path, which shows that
  // the miss was remembered and not looked up again.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  WriteClip("UI/none", kShortClip);  // too late: the miss is cached for the run
  EXPECT_EQ(manager->GetClip("UI/none"), nullptr);
  EXPECT_FLOAT_EQ(manager->GetClipLengthInSecondsByClipPath("UI/none"), 0.0f);
  // A missing clip, unlike an empty path, still yields an object. Callers get a non-null pointer
  // whose isPlaying() is false.
  SoundObject* empty = manager->PlaySoundByClipPath("UI/none");  // an empty source
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->isPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

  // Held so that the next lookup can be compared by pointer: a reload would give another clip or,
  // with the file removed, none.
  const engine::AudioClipPtr click = manager->GetClip("UI/click");
  std::filesystem::remove(assets.base / "source/Sounds/UI/click.wav");
  EXPECT_EQ(manager->GetClip("UI/click"), click);  // a hit never touches the disk again
  EXPECT_FLOAT_EQ(manager->GetClipLengthInSecondsByClipPath("UI/click"), kShortClip);
}

TEST_F(SoundManagerTest, MuteTableSetsTheExposedVolumes) {
  // A value the mute table never writes, so a parameter left alone can be told from one set to 0.
  constexpr float kUntouched = -10.0f;
  struct Case {
    bool soundMuted, musicMuted;
    float master, music, effects;
  };
  // With both muted, the master alone drops to -80 and the other two are not written. In the other
  // rows the master returns to 0 and the muted side gets -80.
  for (Case c : {Case{true, true, -80.0f, kUntouched, kUntouched},
                 {true, false, 0.0f, 0.0f, -80.0f},
                 {false, true, 0.0f, -80.0f, 0.0f},
                 {false, false, 0.0f, 0.0f, 0.0f}}) {
    manager->SetSoundMuted(c.soundMuted);
    // Wipes what SetSoundMuted has just written. The values read below therefore come from
    // SetMusicMuted alone, which has to combine its argument with the sound flag stored earlier.
    for (const char* parameter : {"MasterVolume", "MusicVolume", "SFXVolume"}) mixer().SetFloat(parameter, kUntouched);
    manager->SetMusicMuted(c.musicMuted);
    // Starts at 1, which no row expects, so a GetFloat that wrote nothing would show up.
    float master = 1, music = 1, effects = 1;
    ASSERT_TRUE(mixer().GetFloat("MasterVolume", master) && mixer().GetFloat("MusicVolume", music) &&
                mixer().GetFloat("SFXVolume", effects));
    EXPECT_EQ(master, c.master) << c.soundMuted << c.musicMuted;
    EXPECT_EQ(music, c.music) << c.soundMuted << c.musicMuted;
    EXPECT_EQ(effects, c.effects) << c.soundMuted << c.musicMuted;
  }
  manager->SetSoundMuted(true);  // music on: music stays audible, effects go silent
  Frame();
  EXPECT_FLOAT_EQ(mixer().FindGroup("Music")->gain(), 1.0f);
  // World is silent through its parent SFX. A plain decibel conversion of -80 would give 0.0001,
  // but exactly 0 is expected, so that level has to count as silence.
  EXPECT_EQ(mixer().FindGroup("World")->gain(), 0.0f);
}

TEST_F(SoundManagerTest, SnapshotTransitionTakesAFixedFifteenHundredthsOfASecond) {
  const framework::SoundParamsAsset& settings = framework::SoundParamsAsset::Instance();
  manager->SetActiveAudioMixerSnapshot(settings.menuSnapshot.snapshot, 3.0f);  // the time given is not used
  Frame(0.075f);
  // Half of 0.15 s has passed, so UI stands halfway from 0 to -6 dB. Had the 3 s been used, it
  // would be at about -0.15 dB.
  EXPECT_NEAR(mixer().FindGroup("UI")->volumeDb(), -3.0f, 1e-4);
  Frame(0.075f);
  EXPECT_FLOAT_EQ(mixer().FindGroup("UI")->volumeDb(), -6.0f);
  EXPECT_FLOAT_EQ(mixer().FindGroup("World")->volumeDb(), -20.0f);
  manager->SetActiveAudioMixerSnapshot(nullptr, 0.15f);  // ignored
  // Acts on the listener's static volume. Since that is not held by the fixture, the test ends
  // with it back at 1.
  SoundManager::ToggleMusicAndSounds(false);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  SoundManager::ToggleMusicAndSounds(true);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(SoundManagerTest, PauseAllAndResumeAllPaused) {
  SoundObject* crash = manager->PlaySoundByClipPath("Car/crash");
  const SoundObject* idle = manager->soundObjectsPool().objectsList()[1].get();
  // 0.1 s into a 0.25 s clip, so the crash sound is still playing when the pause comes.
  Frames(5, 0.02f);
  manager->PauseAll();
  EXPECT_TRUE(crash->paused());
  EXPECT_FALSE(idle->paused());  // only what was playing
  EXPECT_FALSE(crash->isPlaying());
  // The position has to stand still over the next five frames, not just isPlaying() turn false.
  const float at = crash->audioSource()->time();
  Frames(5, 0.02f);
  EXPECT_FLOAT_EQ(crash->audioSource()->time(), at);
  SoundObject* other = manager->PlaySoundByClipPath("UI/click");  // a paused sound is not free
  EXPECT_NE(other, crash);
  manager->ResumeAllPaused();
  EXPECT_FALSE(crash->paused());
  EXPECT_TRUE(crash->isPlaying());
  manager->ResumeAllPaused();  // nothing paused: nothing happens
  EXPECT_TRUE(crash->isPlaying());
}

// The second pause call finds the first sound already paused and so no longer playing. The manager
// must add to its list of paused sounds, not rebuild it from what plays now, or ResumeAllPaused
// would miss the first sound.
TEST_F(SoundManagerTest, PausingAllButTheBackgroundKeepsSoundsPausedEarlierInTheList) {
  manager->SetNewBackgroundMusic("Music/menu", 1.0f);
  SoundObject* first = manager->PlaySoundLoopedByClipPath("UI/click", 1.0f);
  manager->PauseAllExceptBackground();
  SoundObject* second = manager->PlaySoundLoopedByClipPath("Car/crash", 1.0f);
  manager->PauseAllExceptBackground();
  EXPECT_TRUE(first->paused() && second->paused());
  EXPECT_TRUE(manager->backgroundMusicObject()->isPlaying());
  manager->ResumeAllPaused();
  EXPECT_TRUE(first->isPlaying()) << "a sound paused by the first call was left behind";
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(SoundManagerTest, FreedPausedSoundsStayStillAndAreFreeForReuse) {
  SoundObject* crash = manager->PlaySoundByClipPath("Car/crash");
  manager->PauseAll();
  // Clears the object's paused mark but leaves the audio source itself paused. The sound stays
  // silent, yet the pool may hand the object out again, as the next play shows.
  manager->FreePausedSounds();
  EXPECT_FALSE(crash->paused());
  EXPECT_TRUE(crash->audioSource()->isPaused());
  EXPECT_EQ(manager->PlaySoundByClipPath("UI/click"), crash);
  EXPECT_TRUE(crash->isPlaying());
  manager->ResumeAllPaused();  // the list was emptied
}

TEST_F(SoundManagerTest, GameResetDestroysThePooledObjectsAndEndsTheManager) {
  SoundObject* crash = manager->PlaySoundByClipPath("Car/crash");
  // A Ref reads as null once its object is destroyed, so it can be checked after the reset, where
  // the raw pointer must not be used.
  engine::Ref<SoundObject> watch = crash;
  manager->PauseAll();
  manager->OnGameReset();
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_EQ(watch.get(), nullptr);
  Frame();
  SoundManager::Create(framework::GetUpdater(framework::EUpdateLayer::Sounds));  // a new one can be made
  ASSERT_NE(SoundManager::Instance(), nullptr);
  EXPECT_EQ(SoundManager::Instance()->soundObjectsPool().count(), 3);
}

}  // namespace
