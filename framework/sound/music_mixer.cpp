/*
 * Runs a cross-mix as two faders, one per track, started together and ticked in turn.
 */
#include "framework/sound/music_mixer.h"

namespace framework {

void MusicMixer::UpdateObject(float deltaTime) {
  previousMusicFader->UpdateObject(deltaTime);
  currentMusicFader->UpdateObject(deltaTime);
}

void MusicMixer::MixTracks(engine::AudioSource& previous, engine::AudioSource& current,
                           const engine::AnimationCurve& fadeInCurve, float overTime, float soundLevel,
                           bool clearPreviousAtTheEnd) {
  // The current volume is the level, so on a linear curve a track at 0.6 passes 0.3 halfway.
  previousMusicFader->FadeAudioSource(previous, fadeInCurve, overTime, false, clearPreviousAtTheEnd, previous.volume());
  currentMusicFader->FadeAudioSource(current, fadeInCurve, overTime, true, false, soundLevel);
}

}  // namespace framework
