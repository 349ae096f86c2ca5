/*
 * Shows and hides a window through its object's own active flag, which IsShowed reads back, so no
 * second state has to be kept in step.
 */
#include "game/ui/windows/ui_window_base.h"

#include "engine/core/game_object.h"
#include "framework/sound/sound_manager.h"

namespace game {

bool UIWindowBase::IsShowed() const { return gameObject().activeSelf(); }

void UIWindowBase::Disable() { gameObject().SetActive(false); }

void UIWindowBase::Show(std::shared_ptr<UIWindowParameters> parameters) {
  PlayShowingSound();
  gameObject().SetActive(true);
  // The object is already switched on when an override reads its parameters.
  if (parameters) ApplyWindowParameters(parameters);
}

void UIWindowBase::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>&) {}

void UIWindowBase::Hide() { gameObject().SetActive(false); }

void UIWindowBase::Hide(Action onHiddenCallback) {
  gameObject().SetActive(false);
  // Runs inside this call, once the object is off.
  if (onHiddenCallback) onHiddenCallback();
}

void UIWindowBase::PlayShowingSound() const {
  if (soundOnShowing.empty()) return;
  if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySoundByClipPath(soundOnShowing);
}

}  // namespace game
