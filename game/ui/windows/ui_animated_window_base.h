#pragma once
// A window that animates in and out: inactive -> Show -> showing (input off) -> ShowedCallback ->
// shown (input on) -> Hide -> hiding (input off) -> HiddenCallback -> inactive. Its animator has
// the states "Showing" and "Hiding"; their end events call ShowedCallback and HiddenCallback on a
// later tick, never inside Show or Hide. Only the latest Hide(callback) runs its callback, once.
// The events reach ShowedCallback and HiddenCallback through OnShowingAnimationEnded and
// OnHidingAnimationEnded, which pass on only the first end of each showing or hiding: an event
// that comes again, or late after the window moved on, is dropped, so what a window starts when
// it is shown (and its callbacks) runs once per showing.
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "game/ui/windows/ui_window_base.h"

namespace game {

class UIAnimatedWindowBase : public UIWindowBase {
 public:
  static const int AnimationCompletionTriggerID;
  static const int ShowingAnimPropertyID;
  static const int HidingAnimationPropertyID;

  bool IsShowed() const override { return m_IsShowed; }
  void Show(std::shared_ptr<UIWindowParameters> parameters) override;
  void Hide() override;
  void Hide(Action onHiddenCallback) override;

  // The animation events "ShowedCallback" and "HiddenCallback" land here.
  void OnShowingAnimationEnded();
  void OnHidingAnimationEnded();

  // One-time set-up; overrides bind their buttons and call the base.
  virtual void InitInternal();
  virtual void ShowedCallback();
  virtual void HiddenCallback();
  virtual void EnableWindowInput() { ToggleRaycaster(true); }
  virtual void DisableWindowInput() { ToggleRaycaster(false); }

  bool IsActive() const { return UIWindowBase::IsShowed(); }
  void EnsureInit();
  void ToggleRaycaster(bool enabled);
  bool isInitialised() const { return isInited; }

  // For screens that poll the device back key each frame: true in the frame it went down while
  // this window is shown and its canvas is the top one, so one press reaches one window.
  bool BackKeyPressedOnTop() const;

  engine::Animator* animator() const { return animatorController.get(); }
  engine::GraphicRaycaster* raycaster() const { return graphicRaycaster.get(); }

  template <class V>
  void visit(V& v) {
    UIWindowBase::visit(v);
    v("animatorController", animatorController);
    v("graphicRaycaster", graphicRaycaster);
  }

 protected:
  engine::Ref<engine::Animator> animatorController;
  engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
  Action OnWindowHidden;
  bool isInited = false;
  bool m_IsShowed = false;

 private:
  void Play(int stateHash) const;
  void CompleteAnimation() const;

  bool awaitingShowEnd_ = false;
  bool awaitingHideEnd_ = false;
};

}  // namespace game
