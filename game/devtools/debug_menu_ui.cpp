/*
 * Runs the developer menu's state and actions, while the ImGui drawing calls into these methods.
 * activeMenu_ decides what is shown: Update and the page events move it through SetActiveMenu, and
 * opening or closing the menu also freezes or releases the game. Actions reach the game through
 * The and a few static helpers, and mostly do nothing when the profile, car or window they need is
 * absent. Button captions and slider texts are kept strings, so code that changes what they show
 * must call RefreshLabels.
 */
#include "game/devtools/debug_menu_ui.h"

#include <imgui.h>

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/ui/canvas.h"
#include "framework/localization/language_switch.h"
#include "framework/update/update_layers_manager.h"
#include "game/data/parameters/car_movement_export_import.h"
#include "game/data/the.h"
#include "game/devtools/fps_indicator_widget.h"
#include "game/devtools/logger.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/level/bots_number_on_level_calculation_utility.h"
#include "game/flow/level/level.h"
#include "game/flow/level/race_phase.h"
#include "game/progression/ingame_ads/ingame_ads_controller.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/race/cars/player_car_actor.h"
#include "game/ui/garage/garage_screen_ui.h"
#include "game/ui/hud/car_labels/car_hud_spawner.h"
#include "game/ui/windows/ui_controller.h"

namespace game {

// Indexed by the enumeration's numeric value, so the names must stay in that order. A value
// outside the table gives "Unknown".
const char* DebugMenuUI::LanguageName(ZunderLanguage language) {
  static constexpr const char* kNames[] = {"English",  "Russian",  "German",            "French", "Spanish", "Italian",
                                           "Portuguese", "Japanese", "ChineseSimplified", "Korean", "Hindi",   "Arabic"};
  const auto index = static_cast<size_t>(language);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

std::string DebugMenuUI::FormatUpToTwoDecimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  std::string result = text;
  while (!result.empty() && result.back() == '0') result.pop_back();
  if (!result.empty() && result.back() == '.') result.pop_back();
  if (result == "-0") result = "0";
  return result;
}

void DebugMenuUI::OnCreate() {
  engine::Engine::Current().DontDestroyOnLoad(gameObject());
  // The slider starts at the player's actual top speed; without player parameters it keeps its
  // default from the header.
  if (const CarMovementParameters* player = CarMovementExportImport::Instance().PlayerParameters())
    speedSlider = player->MaxSpeedKMPerHour;
  levelSelector.Build();
  bossLevelSelector.Build();
  optimization.Build();
  levelSelector.BackButtonClicked.Subscribe({this, &DebugMenuUI::ShowMainMenu});
  levelSelector.LevelSelected.Subscribe({this, &DebugMenuUI::CloseDebugMenu});
  bossLevelSelector.BackButtonClicked.Subscribe({this, &DebugMenuUI::ShowMainMenu});
  // A boss pick has its own handler instead of closing directly, because the level list may have
  // to follow it.
  bossLevelSelector.LevelSelected.Subscribe({this, &DebugMenuUI::OnBossSelected});
  optimization.BackButtonClicked.Subscribe({this, &DebugMenuUI::ShowMainMenu});
  RefreshLabels();
}

void DebugMenuUI::OnDestroy() {
  // A menu that goes while open leaves the game running.
  if (activeMenu_ != EDebugMenuPage::None) CloseDebugMenu();
  engine::DevUi::Remove(this);
}

// While closed, only the opening gestures are read. The back key climbs one step at a time, from a
// nested page to Main and from Main to closed, whereas F1 closes from Main only and does nothing
// on a nested page.
void DebugMenuUI::Update() {
  if (activeMenu_ == EDebugMenuPage::None) {
    if (engine::Input::touchCount() >= TouchesCountToShowMenu || engine::Input::GetKeyDown(engine::KeyCode::F1)) ToggleDebugMenu();
    return;
  }
  if (engine::Input::backKeyDown()) {
    if (activeMenu_ == EDebugMenuPage::Main)
      CloseDebugMenu();
    else
      ShowMainMenu();
  } else if (activeMenu_ == EDebugMenuPage::Main && engine::Input::GetKeyDown(engine::KeyCode::F1)) {
    CloseDebugMenu();
  }
}

void DebugMenuUI::Freeze(bool freeze) {
  if (const framework::UpdateLayersManager* layers = framework::UpdateLayersManager::Instance()) {
    if (freeze)
      layers->PauseLayer(framework::EUpdateLayer::Common);
    else
      layers->ResumeLayer(framework::EUpdateLayer::Common);
  }
  // Set even when there is no layers manager, so scaled time stops in either case.
  engine::Time::SetTimeScale(freeze ? 0.0f : 1.0f);
}

// Closes only from Main. Called on a nested page, it returns to Main with the game still frozen.
void DebugMenuUI::ToggleDebugMenu() {
  if (activeMenu_ == EDebugMenuPage::Main) {
    CloseDebugMenu();
    return;
  }
  Freeze(true);
  ShowMainMenu();
}

void DebugMenuUI::CloseDebugMenu() {
  SetActiveMenu(EDebugMenuPage::None);
  Freeze(false);
}

// Rebuilds or refreshes the page being shown, so that it reflects changes made while it was
// hidden. It doesn't touch the freeze: callers pair it with Freeze themselves, which is what lets
// a page be shown over a running game.
void DebugMenuUI::SetActiveMenu(EDebugMenuPage page) {
  activeMenu_ = page;
  if (page == EDebugMenuPage::LevelSelector) levelSelector.Build();
  if (page == EDebugMenuPage::BossLevelSelector) bossLevelSelector.Build();
  if (page == EDebugMenuPage::Optimization) optimization.OnEnable();
  if (page == EDebugMenuPage::Main) RefreshLabels();
}

void DebugMenuUI::OpenBossCustomLevelSelectorMenu() {
  // Raised before the page opens; OnBossSelected reads it to decide whether a level must be picked
  // as well.
  BossLevelSelectorDebugMenu::WaitForLevelSelection = true;
  OpenBossLevelSelectorMenu();
}

void DebugMenuUI::OnBossSelected() {
  // Closing comes first because it releases the freeze. Opening the level list afterwards goes
  // through SetActiveMenu alone, so the game is not frozen again.
  CloseDebugMenu();
  if (BossLevelSelectorDebugMenu::WaitForLevelSelection) {
    BossLevelSelectorDebugMenu::WaitForLevelSelection = false;
    OpenLevelSelectorMenu();  // the game runs while the level is chosen
  }
}

void DebugMenuUI::ToggleUI() {
  // Stays true when no canvas is found, so the car HUDs are then shown.
  bool canvasEnabled = true;
  if (UIController* controller = The::UIController()) {
    if (engine::Canvas* canvas = controller->GetComponentInParent<engine::Canvas>(true)) {
      canvas->SetEnabled(!canvas->enabled());
      canvasEnabled = canvas->enabled();
    }
  }
  ToggleDebugUI();
  // The HUDs are given the canvas's new state instead of flipping their own, which keeps them in
  // step with it, including spawners that were out of step before.
  for (CarHUDSpawner* spawner : engine::Engine::Current().FindObjectsOfType<CarHUDSpawner>()) spawner->ToggleCarHUDsVisibility(canvasEnabled);
}

// The console and the FPS indicator each flip their own state, so if one is hidden and the other
// shown, they swap.
void DebugMenuUI::ToggleDebugUI() {
  if (Logger* console = Logger::Instance()) console->SetCanvasVisible(!console->canvasVisible());
  if (auto* fps = engine::Engine::Current().FindObjectOfType<FPSIndicatorWidget>()) fps->SetCanvasVisible(!fps->canvasVisible());
}

void DebugMenuUI::AddInGameCurrency() {
  if (PlayerProfile* profile = The::PlayerProfile()) profile->AddCurrency(kCurrencyGrant, ECurrencyIncomeSource::Undefined);
}

void DebugMenuUI::AddInGamePremiumCurrency() {
  if (PlayerProfile* profile = The::PlayerProfile())
    profile->AddPremiumCurrency(kPremiumCurrencyGrant, EPremiumCurrencyIncomeSource::Undefined);
}

void DebugMenuUI::AddPassXP() {
  if (PlayerProfile* profile = The::PlayerProfile()) profile->AddBattlePassExperience(kPassXPGrant, EBattlePassExpIncomeSource::Undefined);
}

// Callers rely on a true result to use Level::Current() and The::PlayerCar() without their own
// null checks, so both tests must stay here.
bool DebugMenuUI::IsRaceRunning() {
  const Level* level = Level::Current();
  return level != nullptr && !level->IsCompleted() && RacePhase::Current() == ERacePhase::Racing && The::PlayerCar() != nullptr;
}

void DebugMenuUI::RespawnPlayerCar() {
  if (IsRaceRunning()) The::PlayerCar()->TriggerRespawn(0.0f);
}

// A place of 0 leaves the player's place in the race as it stands; a positive one overrides it, so
// 1 makes the finish a win.
void DebugMenuUI::FinishActiveLevel(int place) {
  if (!IsRaceRunning()) return;
  // The place is set before the finish is raised: the rewards may be paid within the raise.
  if (place > 0) Level::Current()->SetPlayerCarPlaceInRace(place);
  The::EventManager().PlayerFinished.Invoke();
  // Closes after the event, so what listeners do during the raise happens before the game is
  // released.
  CloseDebugMenu();
}

void DebugMenuUI::CompleteActiveLevel() { FinishActiveLevel(0); }
void DebugMenuUI::CompleteAndWinActiveLevel() { FinishActiveLevel(1); }

// Only a garage that is on screen is rebuilt. Without a controller or garage window there is
// nothing to do.
void DebugMenuUI::RebuildGarage() {
  UIController* controller = The::UIController();
  GarageScreenUI* garage = controller != nullptr ? controller->GetWindow<GarageScreenUI>() : nullptr;
  if (garage != nullptr && garage->IsShowed()) garage->RebuildAll();
}

void DebugMenuUI::UnlockAllCars() {
  PlayerProfile* profile = The::PlayerProfile();
  if (profile == nullptr) return;
  for (const Car& car : The::CarsBank().Cars()) profile->CarDatas().Receive(car.ID());
  RebuildGarage();
}

// The three cosmetic kinds share one loop through the common bank interface, and a kind without a
// bank is skipped. Cars are handled by UnlockAllCars.
void DebugMenuUI::UnlockAllCustomization() {
  if (The::PlayerProfile() == nullptr) return;
  for (EUnlockableItemType type : {EUnlockableItemType::Tire, EUnlockableItemType::Skin, EUnlockableItemType::Neon}) {
    const IDataBank<>* bank = UnlockItemTypeExtensions::GetDataBank(type);
    if (bank == nullptr) continue;
    UnlockedItemData& received = UnlockItemTypeExtensions::GetUnlockedItemsData(type);
    for (const IDataBankItem* item : bank->Items()) received.Receive(item->ID());
  }
  RebuildGarage();
}

void DebugMenuUI::ToggleBots() {
  BotsNumberOnLevelCalculationUtility::SetIsBotsDisabled(!BotsNumberOnLevelCalculationUtility::IsBotsDisabled());
  RefreshLabels();
}

void DebugMenuUI::ToggleJobSystemUsage() {
  // A reference into the shared parameters, so the flip takes effect there directly.
  bool& useJob = The::GlobalGameParameters().UseJobForRoadSliceByDistanceEvaluation;
  useJob = !useJob;
  RefreshLabels();
}

// Moves the selected car's tier by change and refuses steps off either end: with 3 tiers, going
// from 2 to 3 or from 0 to -1 changes nothing.
void DebugMenuUI::ChangePlayerCarTier(int change) {
  PlayerProfile* profile = The::PlayerProfile();
  if (profile == nullptr) return;
  const Car* car = The::CarsBank().GetItemT(profile->SelectedCarID());
  if (car == nullptr) return;
  CarUpgradeState& state = profile->CarUpgradeData().GetCarUpgradeState(car->ID());
  const int tier = state.carTier + change;
  if (tier < 0 || tier >= car->TierCount()) return;
  // The tier is written into the profile's own state first, since the stats are reset for the tier
  // just set. Only then are the upgrades applied to the player's car.
  state.carTier = tier;
  state.ResetStatsForTier();
  PlayerCarActor::ApplyCurrentCarUpgrades();
}

void DebugMenuUI::UpgradePlayerCarTier() { ChangePlayerCarTier(1); }
void DebugMenuUI::DowngradePlayerCarTier() { ChangePlayerCarTier(-1); }

void DebugMenuUI::ShowInGameAdsStats() { InGameAdsController::SetShowStats(true); }
void DebugMenuUI::HideInGameAdsStats() { InGameAdsController::SetShowStats(false); }

// Keeps the clamped value and its text only; the car's parameters change when ApplyMaxSpeed runs.
// The acceleration slider works the same way with ApplyAccelMultiplier.
void DebugMenuUI::SetSpeedSlider(float value) {
  speedSlider = engine::Mathf::Clamp(value, kMinSpeed, kMaxSpeed);
  RefreshLabels();
}

void DebugMenuUI::SetAccelSlider(float value) {
  accelSlider = engine::Mathf::Clamp(value, kMinAccel, kMaxAccel);
  RefreshLabels();
}

void DebugMenuUI::ApplyMaxSpeed() {
  if (CarMovementParameters* player = CarMovementExportImport::Instance().PlayerParameters()) player->MaxSpeedKMPerHour = speedSlider;
}

void DebugMenuUI::ApplyAccelMultiplier() {
  if (CarMovementParameters* player = CarMovementExportImport::Instance().PlayerParameters()) player->SetSpeedRangeMultiplier(accelSlider);
}

// option is a position in LanguageSelectorOptions, not a language value. The range check keeps
// languageOption valid, and the drawing code indexes with it unchecked.
void DebugMenuUI::OnLanguageChanged(int option) {
  if (option < 0 || option >= static_cast<int>(LanguageSelectorOptions.size())) return;
  languageOption = option;
  const ZunderLanguage language = LanguageSelectorOptions[static_cast<size_t>(option)];
  framework::ChangeLanguage(language);  // the tables, the CJK face and every shown text
  engine::Log::Info(engine::Format("Language Changed To: <b>{0}</b>", LanguageName(language)));
}

void DebugMenuUI::IncrementBossCounter() { BossFightHelper::IncrementBossCounter(); }

// The two toggle captions name what a press will do, not the current state: with bots disabled the
// button reads "Enable Bots".
void DebugMenuUI::RefreshLabels() {
  botsLabel = BotsNumberOnLevelCalculationUtility::IsBotsDisabled() ? "Enable Bots" : "Disable Bots";
  jobLabel = The::GlobalGameParameters().UseJobForRoadSliceByDistanceEvaluation ? "Disable Job System" : "Enable Job System";
  speedLabel = engine::Format("{0}", speedSlider);
  accelLabel = FormatUpToTwoDecimals(accelSlider);
}

}  // namespace game
