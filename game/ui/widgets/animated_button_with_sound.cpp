/*
 * Runs the base click first, then plays the clip by its path; an empty path or a missing sound
 * manager leaves the click silent.
 */
#include "game/ui/widgets/animated_button_with_sound.h"

#include "framework/sound/sound_manager.h"

namespace game {

void AnimatedButtonWithSound::OnClick() {
  AnimatedButton::OnClick();
  if (soundOnClick.empty()) return;
  if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySoundByClipPath(soundOnClick);
}

}  // namespace game
