/*
 * Passes race events on to the HUD's widgets and decides which of them show. InitInternal builds
 * the damper that OnEnable resets and puts on the update layer, so initialisation has to come
 * first. ApplyWindowParameters chooses between bar and lap counter and keeps the parameters for
 * the lap handler. Progress reaches the bar through the damper, while speed and laps are written
 * straight to their widgets.
 */
#include "game/ui/hud/gameplay_screen_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"
#include "game/data/the.h"
#include "game/race/cars/player_car_actor.h"
#include "game/ui/hud/lap_indicator_ui.h"
#include "game/ui/hud/player_place_indicator.h"

namespace game {
namespace {

constexpr float kProgressMaxSpeed = 1.0f;  // one full bar per second

}  // namespace

void GameplayScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  speedText_.SetLabel(carSpeedLabel);
  // The damper needs a bar to drive; with none assigned it stays null, which the other methods
  // test for.
  if (framework::ProgressBarWidget* bar = levelProgressBarUI.get())
    progressBarWidgetValueDamper =
        std::make_unique<framework::ProgressBarWidgetValueDamper>(*bar, valueSmoothingTime, kProgressMaxSpeed);
}

void GameplayScreenUI::OnEnable() {
  EnsureInit();
  if (progressBarWidgetValueDamper != nullptr) {
    // The damper is zeroed as well as the bar, or a HUD shown again would ease on from the
    // previous race's value.
    progressBarWidgetValueDamper->Reset(0.0f);
    framework::AddToUpdate(*progressBarWidgetValueDamper, framework::EUpdateLayer::LateUpdate);
  }
  if (framework::ProgressBarWidget* bar = levelProgressBarUI.get()) bar->SetNormalizedValue(0.0f);
  OnPlayerCarSpeedChanged(0.0f);
  // Prevents a second subscription, which would run the handlers twice per event, and tells
  // OnDisable whether there is anything to undo.
  if (listening_) return;
  listening_ = true;
  EventManager& events = The::EventManager();
  events.LevelProgressChanged.Subscribe({this, &GameplayScreenUI::OnLevelProgressChanged});
  events.PlayerCarSpeedChanged.Subscribe({this, &GameplayScreenUI::OnPlayerCarSpeedChanged});
  events.LapCompletedByPlayer.Subscribe({this, &GameplayScreenUI::OnLapCompletedByPlayer});
}

void GameplayScreenUI::OnDisable() {
  // At shutdown the layers may be gone before the HUD.
  if (progressBarWidgetValueDamper != nullptr && framework::UpdateLayersManager::Instance() != nullptr)
    framework::RemoveFromUpdate(*progressBarWidgetValueDamper, framework::EUpdateLayer::LateUpdate);
  if (!listening_) return;
  listening_ = false;
  EventManager& events = The::EventManager();
  events.LevelProgressChanged.Unsubscribe({this, &GameplayScreenUI::OnLevelProgressChanged});
  events.PlayerCarSpeedChanged.Unsubscribe({this, &GameplayScreenUI::OnPlayerCarSpeedChanged});
  events.LapCompletedByPlayer.Unsubscribe({this, &GameplayScreenUI::OnLapCompletedByPlayer});
}

void GameplayScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  auto own = std::dynamic_pointer_cast<Parameters>(parameters);
  // The cast also yields null for a null argument, so that is logged too and the earlier
  // parameters stay in force.
  if (own == nullptr) {
    engine::Log::Error("[GameplayScreenUI] Takes only GameplayScreenUI.Parameters");
    return;
  }
  windowParameters = own;
  // A race of three laps shows the counter at 1 of 3; a count of 1 or 0 shows the bar.
  const bool laps = own->totalLapsNumber >= 2;
  if (LapIndicatorUI* lapCounter = lapNumberIndicator.get()) {
    lapCounter->SetActive(laps);
    if (laps) lapCounter->SetValue(1, own->totalLapsNumber, false);
  }
  if (framework::ProgressBarWidget* bar = levelProgressBarUI.get()) bar->gameObject().SetActive(!laps);
  if (engine::GameObject* levelNumber = levelNumberIndicator.get()) levelNumber->SetActive(own->showLevelNumberIndicator);
  // The place starts at the number of cars, so in a race of six it first reads 6.
  if (PlayerPlaceIndicator* place = placeIndicator.get()) place->SetPlace(own->totalCarsNumber);
}

void GameplayScreenUI::OnPlayerCarSpeedChanged(float speed) {
  speedText_.Show(speed);
  engine::Image* fill = carSpeedFillImg.get();
  if (fill == nullptr) return;
  const PlayerCarActor* car = PlayerCarActor::Current();
  const int maxSpeed = car != nullptr ? car->MaxSpeedByCarTier() : 0;
  // A tier without a top speed shows an empty gauge rather than a division by zero.
  fill->SetFillAmount(maxSpeed > 0 ? speed / static_cast<float>(maxSpeed) : 0.0f);
}

void GameplayScreenUI::OnLevelProgressChanged(float progress) {
  if (progressBarWidgetValueDamper != nullptr) progressBarWidgetValueDamper->SetTargetValue(progress);
}

void GameplayScreenUI::OnLapCompletedByPlayer(int lapsCompleted) {
  // Of three laps, finishing the first shows 2 of 3; finishing the third changes nothing, as no
  // fourth lap follows.
  if (windowParameters == nullptr || lapsCompleted >= windowParameters->totalLapsNumber) return;
  if (LapIndicatorUI* lapCounter = lapNumberIndicator.get()) lapCounter->SetValue(lapsCompleted + 1, windowParameters->totalLapsNumber, true);
}

}  // namespace game
