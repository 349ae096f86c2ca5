#pragma once
// What both boss-lost windows share: retry the race or give the boss up. Each answer hides the
// window and then calls the record's action at once, without waiting for the hide to end.
#include <memory>

#include "engine/core/object.h"
#include "framework/ui/animated_button.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

template <class TParameters>
class BossLevelFailedWindow : public UIAnimatedWindowBase {
 public:
  void InitInternal() override {
    UIAnimatedWindowBase::InitInternal();
    if (retryBtn) retryBtn->Clicked.Subscribe({this, &BossLevelFailedWindow::Retry});
  }

  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override {
    UIAnimatedWindowBase::ApplyWindowParameters(parameters);
    windowParameters = std::dynamic_pointer_cast<TParameters>(parameters);
  }

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("retryBtn", retryBtn);
  }

 protected:
  void OnDestroy() override {
    if (retryBtn) retryBtn->Clicked.Unsubscribe({this, &BossLevelFailedWindow::Retry});
    UIAnimatedWindowBase::OnDestroy();
  }

  void Retry() { Answer(&TParameters::retry); }
  void Cancel() { Answer(&TParameters::cancel); }

  engine::Ref<framework::AnimatedButton> retryBtn;
  std::shared_ptr<TParameters> windowParameters;

 private:
  template <class TAction>
  void Answer(TAction TParameters::*action) {
    // Held here: the action may open the next window, which may hand this one a new record.
    const std::shared_ptr<TParameters> parameters = windowParameters;
    Hide();
    if (parameters && (*parameters).*action) ((*parameters).*action)();
  }
};

}  // namespace game
