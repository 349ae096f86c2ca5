#include "tests/game/ui/upgrade/recording_pit_stop_preview.h"

#include "engine/core/string_format.h"
#include "framework/timers/delayed_call.h"
#include "framework/update/update_layer_extensions.h"

namespace game {
namespace {

void StopAll(std::vector<std::shared_ptr<framework::BaseTimer>>& timers) {
  for (const auto& timer : timers) timer->Stop();
  timers.clear();
}

void DropFinished(std::vector<std::shared_ptr<framework::BaseTimer>>& timers) {
  std::erase_if(timers, [](const std::shared_ptr<framework::BaseTimer>& timer) { return !timer->IsActive(); });
}

}  // namespace

RecordingPitStopPreview::~RecordingPitStopPreview() {
  StopAll(loads_);
  StopAll(tierUp_);
}

std::shared_ptr<framework::BaseTimer> RecordingPitStopPreview::After(float seconds, Action action) {
  std::weak_ptr<bool> alive = alive_;
  return framework::CallActionDelayed(
      framework::GetUpdater(framework::EUpdateLayer::Common),
      [alive, action = std::move(action)] {
        if (alive.lock()) action();
      },
      seconds);
}

void RecordingPitStopPreview::Load(Action onFinish) {
  Note("load");
  DropFinished(loads_);
  loads_.push_back(After(0.0f, [this, onFinish = std::move(onFinish)] {
    loaded_ = true;
    Note("loaded");
    if (onFinish) onFinish();
  }));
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
  if (!playsTierUp_) return;
  StopAll(tierUp_);
  tierUp_.push_back(After(kReplaceAt, [this] { OnCarReplce(); }));
  tierUp_.push_back(After(kParkBackAt, [this] { OnCarParkBack(); }));
  tierUp_.push_back(After(kFinishAt, [this] { OnCarLevelUpFinish(); }));
}

void RecordingPitStopPreview::OnCarReplce() {
  Note("replace");
  Action callback = std::move(carReplaceCallback_);
  carReplaceCallback_ = nullptr;
  if (callback) callback();
}

void RecordingPitStopPreview::OnCarLevelUpFinish() {
  Note("finish");
  Action callback = std::move(levelUpFinishCallback_);
  levelUpFinishCallback_ = nullptr;
  if (callback) callback();
}

}  // namespace game
