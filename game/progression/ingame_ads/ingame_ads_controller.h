#pragma once
// Puts the in-game advertising SDK into its menu mode while the player is in menus: out of it when
// a level is loaded and when the pit stop begins, into it a little after the finish and after the
// pit stop (the windows come up then). A later usual mode does not cancel a pending menu mode.
// One per main scene; the switch and the statistics overlay flag are the game's own statics.
#include "engine/core/component.h"
#include "framework/events/game_event.h"

namespace game {

class InGameAdsController : public engine::Component {
 public:
  // Whether billboards show the SDK's statistics overlay; the developer menu sets it.
  static inline bool showInGameAdsStats = false;
  static inline framework::GameEvent<bool> OnStatsShowChanged;

  // The remote switch "ingame_ads_enabled".
  static bool AdsEnabled();
  static bool ShowStats();
  // Stores the value and raises OnStatsShowChanged, only while a billboard listens; with none
  // listening it changes nothing.
  static void SetShowStats(bool value);
  static void SetUsualMode();
  static void SetMenuMode();

  float delayAfterFinish = 3.5f;
  float delayAfterPitStop = 0.5f;

  template <class V>
  void visit(V& v) {
    v("delayAfterFinish", delayAfterFinish);
    v("delayAfterPitStop", delayAfterPitStop);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnLevelLoaded();
  void OnLevelCompleted(bool success);
  void OnPitStopStarted();
  void OnPitStopFinished();

  bool subscribed_ = false;
};

}  // namespace game
