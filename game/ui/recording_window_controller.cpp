/*
 * Plays the part of the window controller without showing a window. Both ways of opening one go
 * through Record, which logs the opening and, with answering on, also queues it. Each UnscaledTime
 * tick drains the queue in opening order, and Answer runs the callback that the window's default
 * button would trigger. Those callbacks may open further windows, so the queue can grow while it
 * is being drained. The shared covered_ flag halts the draining while a transition's operation
 * runs.
 */
#include "game/ui/recording_window_controller.h"

#include "engine/core/time.h"
#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"
#include "game/ui/boss_level_completed_ui_parameters.h"
#include "game/ui/boss_level_failed_ui_no_reward_parameters.h"
#include "game/ui/boss_level_failed_ui_parameters.h"
#include "game/ui/boss_map_screen_ui_parameters.h"
#include "game/ui/boss_unlock_screen_ui_parameters.h"
#include "game/ui/cars_offer_screen_ui_parameters.h"
#include "game/ui/level_completed_ui_parameters.h"
#include "game/ui/level_transition_window_ui_parameters.h"
#include "game/ui/start_screen_ui_parameters.h"
#include "game/ui/unlock_chest_screen_ui_parameters.h"
#include "game/ui/unlock_progress_screen_ui_parameters.h"
#include "game/ui/upgrade_screen_ui_parameters.h"

namespace game {
namespace {

// Gives null both for absent parameters and for parameters of another type, so Answer quietly
// passes over such openings.
template <class Record>
Record* As(const std::shared_ptr<UIWindowParameters>& parameters) {
  return dynamic_cast<Record*>(parameters.get());
}

template <class F>
void Call(const F& callback) {
  if (callback) callback();
}

}  // namespace

RecordingWindowController::RecordingWindowController(bool answerWithDefaultButton)
    : answerWithDefaultButton_(answerWithDefaultButton) {
  SetCurrent(this);
  framework::AddToUpdate(framework::EUpdateLayer::UnscaledTime, this);
}

RecordingWindowController::~RecordingWindowController() {
  // A controller made later may have taken the current slot, and it must not be cleared from here.
  if (Current() == this) SetCurrent(nullptr);
  // At shutdown the update manager may already be gone, and then there is no layer to leave.
  if (framework::UpdateLayersManager::Instance() != nullptr)
    framework::RemoveFromUpdate(framework::EUpdateLayer::UnscaledTime, this);
}

void RecordingWindowController::ChangeScreenUITo(EWindow window, std::shared_ptr<UIWindowParameters> parameters,
                                                 bool showEventIfAlreadyOpened) {
  // hasScreen_ is needed because currentScreen_ starts as StartScreenUI; without it the very first
  // request for the start screen would count as a repeat and be dropped.
  if (hasScreen_ && currentScreen_ == window && !showEventIfAlreadyOpened) return;
  hasScreen_ = true;
  currentScreen_ = window;
  Record(window, std::move(parameters), true);
}

// Leaves currentScreen_ as it is, so a popup doesn't change which screen counts as open.
void RecordingWindowController::Show(EWindow window, std::shared_ptr<UIWindowParameters> parameters) {
  Record(window, std::move(parameters), false);
}

std::vector<std::string_view> RecordingWindowController::OpenedWindowNames() const {
  std::vector<std::string_view> names;
  for (const Opening& opening : openings_) names.push_back(WindowName(opening.window));
  return names;
}

void RecordingWindowController::Record(EWindow window, std::shared_ptr<UIWindowParameters> parameters, bool asScreen) {
  // Makes room by dropping the oldest record: with a limit of 256, the 257th opening pushes out
  // the first. The queue is separate, so an opening dropped here still gets its answer.
  if (recordLimit_ > 0 && openings_.size() >= recordLimit_) openings_.erase(openings_.begin());
  const double now = engine::Time::time();
  // Parameters are copied here and moved only below; the record and the queue entry share one
  // object.
  openings_.push_back({window, parameters, asScreen, now});
  if (answerWithDefaultButton_) pending_.push_back({window, std::move(parameters), asScreen, now});
}

void RecordingWindowController::AnswerPending() {
  // Windows opened by an answer wait for the next tick, as a real window's animation would.
  for (size_t due = pending_.size(); due > 0 && !pending_.empty() && !*covered_; --due) {
    // Taken out of the queue before it is answered, because a callback may switch answering off
    // and so clear the queue while the opening is still in use. That is also why the loop checks
    // for an empty queue as well as counting down.
    const Opening opening = std::move(pending_.front());
    pending_.pop_front();
    Answer(opening);
  }
}

void RecordingWindowController::Answer(const Opening& opening) {
  const std::shared_ptr<UIWindowParameters>& p = opening.parameters;
  switch (opening.window) {
    case EWindow::StartScreenUI:
      if (auto* start = As<StartScreenUIParameters>(p)) Call(start->startGameButtonClicked);
      break;
    case EWindow::LevelCompletedUI:
      if (auto* completed = As<LevelCompletedUIParameters>(p)) Call(completed->onFinish);
      break;
    case EWindow::UnlockProgressScreenUI:
      if (auto* progress = As<UnlockProgressScreenUIParameters>(p)) {
        // A full bar offers the item for an advert; the default turns it down.
        if (progress->finishProgress >= 1.0f && progress->unlockedItemWasSkipped)
          progress->unlockedItemWasSkipped(progress->itemType, progress->itemId);
        // Runs for a full bar and a partial one alike: progress 0.6 only finishes, while 1.0 first
        // reports the item as skipped.
        Call(progress->finish);
      }
      break;
    case EWindow::UnlockChestScreenUI:
      if (auto* chest = As<UnlockChestScreenUIParameters>(p)) {
        // Takes the first reward as the free one; with an empty list the chest goes straight to
        // onFinish.
        if (!chest->rewardList.empty() && chest->onRewarded)
          chest->onRewarded(chest->rewardList.front(), EItemUnlockCurrencySource::Free);
        Call(chest->onFinish);
      }
      break;
    case EWindow::UpgradeScreenUI:
      if (auto* upgrade = As<UpgradeScreenUIParameters>(p)) Call(upgrade->onFinish);
      break;
    case EWindow::CarsOfferScreenUI:
      if (auto* offer = As<CarsOfferScreenUIParameters>(p)) Call(offer->onFinish);
      break;
    case EWindow::BossLevelCompletedUI:
      if (auto* won = As<BossLevelCompletedUIParameters>(p)) Call(won->onFinish);
      break;
    case EWindow::BossMapScreenUI:
      if (auto* map = As<BossMapScreenUIParameters>(p)) Call(map->UnlockAnimationCompleted);
      break;
    case EWindow::BossLevelFailedUI:
      if (auto* failed = As<BossLevelFailedUIParameters>(p)) Call(failed->retry);
      break;
    case EWindow::BossLevelFailedUINoReward:
      if (auto* failed = As<BossLevelFailedUINoRewardParameters>(p)) Call(failed->retry);
      break;
    case EWindow::BossUnlockScreenUI:
      if (auto* unlock = As<BossUnlockScreenUIParameters>(p)) Call(unlock->onFinish);
      break;
    case EWindow::LevelTransitionWindowUI:
      if (auto* transition = As<LevelTransitionWindowUIParameters>(p); transition != nullptr && transition->delayedOperation) {
        *covered_ = true;
        // The callback holds its own share of the flag and not this controller, so a completion
        // that arrives after the controller is destroyed still writes to live memory.
        transition->delayedOperation->Start([covered = covered_] { *covered = false; });
      }
      break;
    // These windows are recorded but get no answer; their queue entries are simply used up.
    case EWindow::CountdownScreenUI:
    case EWindow::GameplayScreenUI:
    case EWindow::GameOverScreenUI:
      break;
  }
}

}  // namespace game
