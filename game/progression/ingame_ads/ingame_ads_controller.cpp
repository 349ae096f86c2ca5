/*
 * Turns level and pit stop events into the advertising SDK's menu or usual mode, and answers
 * whether adverts and their statistics may show. Loading a level and starting a pit stop switch at
 * once, while the two endings go through a delayed Invoke by name. The statistics flag and its
 * event are static, so billboards can use them without finding the controller.
 */
#include "game/progression/ingame_ads/ingame_ads_controller.h"

#include "game/data/the.h"
#include "sdk/ingame_ads/ingame_ads_sdk.h"

namespace game {

bool InGameAdsController::AdsEnabled() { return The::GlobalGameParameters().EnableInGameAds; }

// The remote switch overrides the stored flag, so a billboard enabled while adverts are off starts
// without the overlay.
bool InGameAdsController::ShowStats() { return AdsEnabled() && showInGameAdsStats; }

void InGameAdsController::SetShowStats(bool value) {
  if (OnStatsShowChanged.subscriberCount() == 0) return;
  showInGameAdsStats = value;
  OnStatsShowChanged.Invoke(value);
}

void InGameAdsController::SetUsualMode() { sdk::ingame_ads::InGameAdsSdk::SetMenuMode(false); }

void InGameAdsController::SetMenuMode() { sdk::ingame_ads::InGameAdsSdk::SetMenuMode(true); }

void InGameAdsController::OnCreate() {
  EventManager& events = The::EventManager();
  events.LevelLoaded.Subscribe({this, &InGameAdsController::OnLevelLoaded});
  events.LevelCompleted.Subscribe({this, &InGameAdsController::OnLevelCompleted});
  events.PitStopStarted.Subscribe({this, &InGameAdsController::OnPitStopStarted});
  events.PitStopFinished.Subscribe({this, &InGameAdsController::OnPitStopFinished});
  subscribed_ = true;
}

void InGameAdsController::OnDestroy() {
  // Without OnCreate there is nothing to undo, and at shutdown the event manager may already be
  // gone.
  if (!subscribed_ || !EventManager::IsInstanceExists()) return;
  EventManager& events = The::EventManager();
  events.LevelLoaded.Unsubscribe({this, &InGameAdsController::OnLevelLoaded});
  events.LevelCompleted.Unsubscribe({this, &InGameAdsController::OnLevelCompleted});
  events.PitStopStarted.Unsubscribe({this, &InGameAdsController::OnPitStopStarted});
  events.PitStopFinished.Unsubscribe({this, &InGameAdsController::OnPitStopFinished});
}

void InGameAdsController::OnLevelLoaded() { SetUsualMode(); }

// A failed level leads to menu mode just as a won one does, because the result is ignored.
void InGameAdsController::OnLevelCompleted(bool /*success*/) { Invoke("SetMenuMode", delayAfterFinish); }

void InGameAdsController::OnPitStopStarted() { SetUsualMode(); }

void InGameAdsController::OnPitStopFinished() { Invoke("SetMenuMode", delayAfterPitStop); }

}  // namespace game
