/*
 * Calls, load progress and tier-up moments are appended as text to one list, so a test can compare
 * the order in which the screen drove the preview. A load ends through a zero-delay timer; tier-up
 * callbacks wait in two slots until the test fires them.
 */
#include "tests/game/ui/upgrade/recording_pit_stop_preview.h"

#include <utility>

#include "engine/core/string_format.h"
#include "framework/timers/delayed_call.h"
#include "framework/update/update_layer_extensions.h"

namespace game {

RecordingPitStopPreview::~RecordingPitStopPreview() {
  for (const auto& timer : loads_) timer->Stop();
}

void RecordingPitStopPreview::Load(Action onFinish) {
  Note("load");
  // Timers that have already fired are dropped here, so the list holds just the pending ones.
  std::erase_if(loads_, [](const std::shared_ptr<framework::BaseTimer>& timer) { return !timer->IsActive(); });
  std::weak_ptr<bool> alive = alive_;
  loads_.push_back(framework::CallActionDelayed(
      framework::GetUpdater(framework::EUpdateLayer::Common),
      [this, alive, onFinish = std::move(onFinish)] {
        if (!alive.lock()) return;
        loaded_ = true;
        Note("loaded");
        if (onFinish) onFinish();
      },
      0.0f));
}

void RecordingPitStopPreview::SetCar(int carId, int carTier) { Note(engine::Format("car {0} tier {1}", carId, carTier)); }

void RecordingPitStopPreview::EnableRender() {
  rendering_ = true;
  Note("render on");
}

void RecordingPitStopPreview::DisableRender() {
  rendering_ = false;
  Note("render off");
}

void RecordingPitStopPreview::PlayUpgradeTier(Action onCarReplace, Action onFinish) {
  Note("tier");
  carReplaceCallback_ = std::move(onCarReplace);
  levelUpFinishCallback_ = std::move(onFinish);
}

void RecordingPitStopPreview::OnCarReplce() {
  Note("replace");
  // The slot is emptied before the callback runs, so a second call finds nothing and the callback
  // may store a new one.
  if (Action callback = std::exchange(carReplaceCallback_, nullptr)) callback();
}

void RecordingPitStopPreview::OnCarLevelUpFinish() {
  Note("finish");
  if (Action callback = std::exchange(levelUpFinishCallback_, nullptr)) callback();
}

}  // namespace game
