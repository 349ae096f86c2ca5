/*
 * The operation is set before the cover is fully shown, started in ShowedCallback and put aside in
 * Hide. The showing_ counter ties each completion to the showing that started it.
 */
#include "game/ui/screens/covering_window.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game {

void CoveringWindow::Show(std::shared_ptr<UIWindowParameters> parameters) {
  finished_ = nullptr;
  UIAnimatedWindowBase::Show(std::move(parameters));
}

void CoveringWindow::ShowedCallback() {
  UIAnimatedWindowBase::ShowedCallback();
  const unsigned showing = ++showing_;
  std::shared_ptr<framework::IDelayedOperation> operation = delayedOperation;
  if (!operation) {
    // Nothing to wait for: the cover lifts at once rather than staying over the game.
    engine::Log::Error(engine::Format("[{0}] Shown without an operation; hiding", gameObject().name()));
    Hide();
    return;
  }
  engine::Ref<CoveringWindow> self = this;
  operation->Start([self, showing] {
    if (self) self->OnOperationCompleted(showing);
  });
  OnOperationStarted();
}

void CoveringWindow::OnOperationCompleted(unsigned showing) {
  // A completion from showing 1 that arrives during showing 2 carries 1 and is dropped.
  if (showing != showing_ || !IsShowed()) return;
  Hide();
}

void CoveringWindow::Hide() {
  UIAnimatedWindowBase::Hide();
  // The test keeps a second Hide from overwriting finished_ with null and releasing the operation
  // early.
  if (delayedOperation) finished_ = std::move(delayedOperation);
}

}  // namespace game
