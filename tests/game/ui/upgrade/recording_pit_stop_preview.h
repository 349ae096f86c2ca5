#pragma once
// A pit stop without a 3D scene for the screen's tests: it notes each call, finishes a load on the
// next update of the Common layer, and leaves the tier-up's moments to the test, which calls
// OnCarReplce, OnCarParkBack and OnCarLevelUpFinish itself.
#include <memory>
#include <string>
#include <vector>

#include "framework/timers/base_timer.h"
#include "game/ui/upgrade/pit_stop_preview.h"

namespace game {

class RecordingPitStopPreview final : public IPitStopPreview {
 public:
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
  // "load", "loaded", "car 1 tier 0", "render on", "render off", "spec", "tier", "replace",
  // "park back", "finish", in call order.
  std::vector<std::string> calls;

 private:
  void Note(std::string call) { calls.push_back(std::move(call)); }

  bool loaded_ = false;
  bool rendering_ = false;
  Action carReplaceCallback_;
  Action levelUpFinishCallback_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::shared_ptr<framework::BaseTimer>> loads_;
};

}  // namespace game
