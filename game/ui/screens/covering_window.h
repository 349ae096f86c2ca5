#pragma once
// A window that covers the screen while a delayed operation runs: the operation starts only once
// the cover is fully shown, and the cover hides when the operation reports completion. A
// completion that comes after the cover was hidden, or from an earlier showing, does nothing.
#include <memory>

#include "framework/resources/delayed_operation.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class CoveringWindow : public UIAnimatedWindowBase {
 public:
  void Show(std::shared_ptr<UIWindowParameters> parameters) override;
  void ShowedCallback() override;
  void Hide() override;
  using UIAnimatedWindowBase::Hide;

  bool HasOperation() const { return delayedOperation != nullptr; }

 protected:
  void SetOperation(std::shared_ptr<framework::IDelayedOperation> operation) { delayedOperation = std::move(operation); }
  // After the operation has been started; the location cover drops its record there.
  virtual void OnOperationStarted() {}

  std::shared_ptr<framework::IDelayedOperation> delayedOperation;

 private:
  void OnOperationCompleted(unsigned showing);

  // The hidden showing's operation, released at the next showing: the hide may run inside the
  // operation's own completion call.
  std::shared_ptr<framework::IDelayedOperation> finished_;
  unsigned showing_ = 0;  // counts the showings whose operation was started
};

}  // namespace game
