/*
 * Drives a window's show and hide through its animator and two flags, awaitingShowEnd_ and
 * awaitingHideEnd_. Show and Hide each arm their own flag and clear the other, so a late end event
 * of the interrupted kind is dropped. Window input goes off at the start of either animation and
 * comes back in ShowedCallback. Without an animator the end is reported at once, so ShowedCallback
 * or HiddenCallback runs inside the Show or Hide call.
 */
#include "game/ui/windows/ui_animated_window_base.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace game {

const int UIAnimatedWindowBase::AnimationCompletionTriggerID = engine::Animator::StringToHash("AnimationCompleted");
const int UIAnimatedWindowBase::ShowingAnimPropertyID = engine::Animator::StringToHash("Showing");
const int UIAnimatedWindowBase::HidingAnimationPropertyID = engine::Animator::StringToHash("Hiding");

void UIAnimatedWindowBase::EnsureInit() {
  if (isInited) return;
  // Set before InitInternal, so an override that reaches EnsureInit again returns instead of
  // recursing.
  isInited = true;
  InitInternal();
}

void UIAnimatedWindowBase::InitInternal() {
  if (!animatorController) animatorController = GetComponent<engine::Animator>();
  if (!graphicRaycaster) graphicRaycaster = GetComponent<engine::GraphicRaycaster>();
}

void UIAnimatedWindowBase::ToggleRaycaster(bool enabled) {
  if (graphicRaycaster) graphicRaycaster->SetEnabled(enabled);
}

void UIAnimatedWindowBase::Show(std::shared_ptr<UIWindowParameters> parameters) {
  EnsureInit();
  m_IsShowed = false;
  awaitingShowEnd_ = true;
  awaitingHideEnd_ = false;
  DisableWindowInput();
  UIWindowBase::Show(std::move(parameters));
  if (!animatorController) {
    OnShowingAnimationEnded();  // nothing animates it in: shown at once
    return;
  }
  Play(ShowingAnimPropertyID);
  animatorController->Update(0.0f);
}

void UIAnimatedWindowBase::OnShowingAnimationEnded() {
  if (!awaitingShowEnd_) return;
  awaitingShowEnd_ = false;
  ShowedCallback();
}

void UIAnimatedWindowBase::OnHidingAnimationEnded() {
  if (!awaitingHideEnd_) return;
  awaitingHideEnd_ = false;
  HiddenCallback();
}

void UIAnimatedWindowBase::ShowedCallback() {
  CompleteAnimation();
  m_IsShowed = true;
  EnableWindowInput();
}

void UIAnimatedWindowBase::Hide() {
  EnsureInit();
  m_IsShowed = false;
  awaitingShowEnd_ = false;
  awaitingHideEnd_ = true;
  DisableWindowInput();
  if (!animatorController) {
    OnHidingAnimationEnded();
    return;
  }
  Play(HidingAnimationPropertyID);
}

void UIAnimatedWindowBase::Hide(Action onHiddenCallback) {
  // Stored first, because without an animator Hide() reaches HiddenCallback before it returns. A
  // plain Hide() does not clear it, so after Hide(a) a second Hide() still ends by running a.
  OnWindowHidden = std::move(onHiddenCallback);
  Hide();
}

void UIAnimatedWindowBase::HiddenCallback() {
  CompleteAnimation();
  gameObject().SetActive(false);
  // Cleared before it runs: the callback may show or hide this window again.
  Action callback = std::move(OnWindowHidden);
  OnWindowHidden = nullptr;
  if (callback) callback();
}

bool UIAnimatedWindowBase::BackKeyPressedOnTop() const {
  // A window still animating in or out has m_IsShowed false, so it ignores the key.
  if (!m_IsShowed || !engine::Input::backKeyDown()) return false;
  const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  const engine::UiSystem* ui = engine::UiSystem::Find();
  return canvas != nullptr && ui != nullptr && ui->IsTopmost(*canvas);
}

void UIAnimatedWindowBase::Play(int stateHash) const { animatorController->Play(stateHash, 0); }

void UIAnimatedWindowBase::CompleteAnimation() const {
  if (!animatorController) return;
  animatorController->SetTrigger(AnimationCompletionTriggerID);
  animatorController->Update(0.0f);
}

}  // namespace game
