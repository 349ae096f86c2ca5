#pragma once
// A pit stop without a 3D scene for the screen's tests: it notes each call and plays the tier-up on a clock
// of its own, calling back at the moments the scene's animation would: the car swapped at
// kReplaceAt, parked back at kParkBackAt, finished at kFinishAt (seconds on the Common layer).
// With the clock off, a test calls OnCarReplce, OnCarParkBack and OnCarLevelUpFinish itself.
#include <memory>
#include <string>
#include <vector>

#include "framework/timers/base_timer.h"
#include "game/ui/upgrade/pit_stop_preview.h"

namespace game {

class RecordingPitStopPreview final : public IPitStopPreview {
 public:
  static constexpr float kReplaceAt = 0.6f;
  static constexpr float kParkBackAt = 1.2f;
  static constexpr float kFinishAt = 1.8f;

  explicit RecordingPitStopPreview(bool playsTierUp = true) : playsTierUp_(playsTierUp) {}
  ~RecordingPitStopPreview() override;

  bool IsLoaded() const override { return loaded_; }
  void Load(Action onFinish) override;
  void SetCar(int carId, int carTier) override;
  void PlayUpgradeSpec() override { Note("spec"); }
  void PlayUpgradeTier(Action onCarReplace, Action onFinish) override;
  void EnableRender() override;
  void DisableRender() override;

  // The scene animation's key moments.
  void OnCarReplce();
  void OnCarParkBack() { Note("park back"); }
  void OnCarLevelUpFinish();

  bool IsRendering() const { return rendering_; }
  bool IsPlayingTierUp() const { return static_cast<bool>(levelUpFinishCallback_); }
  // "load", "loaded", "car 1 tier 0", "render on", "render off", "spec", "tier", "replace",
  // "park back", "finish", in call order.
  std::vector<std::string> calls;

 private:
  void Note(std::string call) { calls.push_back(std::move(call)); }
  // Runs `action` `seconds` later on the Common layer unless this stand-in is gone by then.
  std::shared_ptr<framework::BaseTimer> After(float seconds, Action action);
  void StopTierUp();

  bool playsTierUp_;
  bool loaded_ = false;
  bool rendering_ = false;
  Action carReplaceCallback_;
  Action levelUpFinishCallback_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::shared_ptr<framework::BaseTimer>> loads_;
  std::vector<std::shared_ptr<framework::BaseTimer>> tierUp_;
};

}  // namespace game
