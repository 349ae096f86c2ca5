#pragma once
// What the touch input drives on the player's car. The player's car implements it; the race
// set-up points the input at it with PlayerCarControls::SetSource (e.g. at the current player car).
namespace game {

class IPlayerCarControls {
 public:
  virtual ~IPlayerCarControls() = default;
  virtual void EnableCarAcceleration() = 0;
  virtual void StartStopping() = 0;
  // Metres added to the commanded lateral offset (clamped by the car), then accelerates.
  virtual void ChangeLaterOffsetByAmountAndEnableAcceleration(float laterOffsetChangeAmountInUnits) = 0;
};

class PlayerCarControls {
 public:
  using Source = IPlayerCarControls* (*)();

  // The player's car now, or null (no source set, or no car).
  static IPlayerCarControls* Current() { return source_ != nullptr ? source_() : nullptr; }
  static void SetSource(Source source) { source_ = source; }

 private:
  static inline Source source_ = nullptr;
};

}  // namespace game
