/*
 * Runs the screen shown between races: it wires the button events, fills the screen from the
 * record passed to Show, and sends each click to the window controller or to the caller's start
 * callback. InitInternal subscribes the handlers and OnDestroy removes the same ones. Show keeps
 * the parameter record in windowParameters, which the start handler reads later. Together with
 * started_ it decides whether a touch on the start button goes through.
 */
#include "game/ui/screens/start_screen_ui.h"

#include "engine/core/game_object.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/sound/game_music_player.h"
#include "game/race/input/input_controller.h"
#include "game/ui/windows/ui_controller.h"

namespace game {
namespace {

void SetActive(engine::Component* component, bool active) {
  if (component != nullptr) component->gameObject().SetActive(active);
}

void LeaveStartScreenMusic() {
  if (GameMusicPlayer::IsInstanceExists()) GameMusicPlayer::Instance().OnLeftStartScreen();
}

}  // namespace

// Each button is optional, so a layout without one still initialises. Start listens to
// pointer-down, the others to a completed click. A handler added here needs its matching
// Unsubscribe in OnDestroy.
void StartScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (startGameButton) startGameButton->PointerDownEventTriggered.Subscribe({this, &StartScreenUI::StartGameButtonClicked});
  if (storeButton) storeButton->Clicked.Subscribe({this, &StartScreenUI::OnStoreButtonClicked});
  if (garageButton) garageButton->Clicked.Subscribe({this, &StartScreenUI::OnGarageButtonClicked});
  if (settingsButton) settingsButton->Clicked.Subscribe({this, &StartScreenUI::OnSettingsButtonClicked});
}

void StartScreenUI::OnDestroy() {
  if (startGameButton) startGameButton->PointerDownEventTriggered.Unsubscribe({this, &StartScreenUI::StartGameButtonClicked});
  if (storeButton) storeButton->Clicked.Unsubscribe({this, &StartScreenUI::OnStoreButtonClicked});
  if (garageButton) garageButton->Clicked.Unsubscribe({this, &StartScreenUI::OnGarageButtonClicked});
  if (settingsButton) settingsButton->Clicked.Unsubscribe({this, &StartScreenUI::OnSettingsButtonClicked});
}

void StartScreenUI::Show(std::shared_ptr<UIWindowParameters> parameters) {
  UIAnimatedWindowBase::Show(parameters);
  if (GameMusicPlayer::IsInstanceExists()) GameMusicPlayer::Instance().OnEnteredStartScreen();
  if (InputController::IsInstanceExists()) InputController::Instance().SetIdleInputModule();
  // A null record, or one of another type, is replaced by a default one, so the lines below can
  // read windowParameters without a check.
  windowParameters = std::dynamic_pointer_cast<StartScreenUIParameters>(parameters);
  if (!windowParameters) windowParameters = std::make_shared<StartScreenUIParameters>();
  // Re-arms the start button for this showing; without it a screen shown again would ignore the
  // touch.
  started_ = false;
  SetActive(shopNewIndicator.get(), windowParameters->isAnyNewItemInShop);
  SetActive(passNewIndicator.get(), windowParameters->isBattlePassRewardAvailable);
  for (const auto& object : storeObjs) SetActive(object.get(), windowParameters->isStoreAvailable);
  if (bossProgress) {
    const bool showCups = !BossFightHelper::IsBossLevel() && BossFightHelper::IsBossesMechanicsUnlocked();
    // Filled only when shown: a hidden bar's pictures are not looked up.
    if (showCups) bossProgress->Set(BossFightHelper::CurrentCupsCount(), BossFightHelper::MaxCupsCount(), BossFightHelper::CurrentBoss());
    SetActive(bossProgress.get(), showCups);
  }
  // Must come after the store objects were switched on above, as it may hide the store button
  // again. With the store available but its window absent, the loop shows the button and this call
  // hides it.
  ShowButtonsOfPresentWindows();
}

void StartScreenUI::ShowButtonsOfPresentWindows() {
  const UIController* controller = UIController::Current();
  // Without a controller no window counts as present, so the three buttons are hidden.
  auto present = [controller](const char* window) { return controller != nullptr && controller->GetWindow(window) != nullptr; };
  SetActive(garageButton.get(), present(kGarageWindow));
  SetActive(settingsButton.get(), present(kSettingsWindow));
  // The store button is one of the store objects: it shows only once the store is available.
  if (storeButton && !present(kStoreWindow)) SetActive(storeButton.get(), false);
}

void StartScreenUI::StartGameButtonClicked() {
  if (started_ || !windowParameters || !windowParameters->startGameButtonClicked) return;
  // Set before the callback runs, so a touch arriving during the callback is already ignored. A
  // touch with no callback set returns earlier and leaves the flag clear.
  started_ = true;
  windowParameters->startGameButtonClicked();
}

void StartScreenUI::OnStoreButtonClicked() {
  if (UIController* controller = UIController::Current()) controller->ShowStoreUI(nullptr);
}

void StartScreenUI::OnGarageButtonClicked() {
  UIController* controller = UIController::Current();
  if (controller == nullptr) return;
  controller->ChangeScreenUITo(controller->GetWindow(kGarageWindow), nullptr, false);
  LeaveStartScreenMusic();
}

void StartScreenUI::OnSettingsButtonClicked() {
  UIController* controller = UIController::Current();
  if (controller == nullptr) return;
  LeaveStartScreenMusic();
  controller->ChangeScreenUITo(controller->GetWindow(kSettingsWindow), nullptr, false);
}

}  // namespace game
