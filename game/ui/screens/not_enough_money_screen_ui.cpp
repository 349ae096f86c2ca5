/*
 * The record chooses which parts of the popup are visible and supplies the two possible answers,
 * closing and going to the store. Both answers share answered_, so whichever comes first blocks
 * the other until new parameters are applied.
 */
#include "game/ui/screens/not_enough_money_screen_ui.h"

#include "engine/core/game_object.h"

namespace game {
namespace {

// Accepts null, so parts left unset in the template need no test at the calls.
void SetActive(engine::Component* component, bool active) {
  if (component != nullptr) component->gameObject().SetActive(active);
}

}  // namespace

void NotEnoughMoneyScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  for (const auto& button : closeBtns)
    if (button) button->Clicked.Subscribe({this, &NotEnoughMoneyScreenUI::Finish});
  for (const auto& button : storeBtns)
    if (button) button->Clicked.Subscribe({this, &NotEnoughMoneyScreenUI::GoToStore});
}

void NotEnoughMoneyScreenUI::OnDestroy() {
  for (const auto& button : closeBtns)
    if (button) button->Clicked.Unsubscribe({this, &NotEnoughMoneyScreenUI::Finish});
  for (const auto& button : storeBtns)
    if (button) button->Clicked.Unsubscribe({this, &NotEnoughMoneyScreenUI::GoToStore});
}

void NotEnoughMoneyScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  windowParameters = std::dynamic_pointer_cast<NotEnoughMoneyScreenUIParameters>(parameters);
  answered_ = false;
  // Without a usable record the popup falls back to the soft-currency look with the store parts
  // hidden.
  const Mode mode = windowParameters ? windowParameters->mode : Mode::Currency;
  const bool storeEnabled = windowParameters != nullptr && windowParameters->isStoreEnabled;
  SetActive(moneyModeObj.get(), mode == Mode::Currency);
  SetActive(premiumModeObj.get(), mode == Mode::PremiumCurrency);
  for (const auto& object : storeModeObjs) SetActive(object.get(), storeEnabled);
}

void NotEnoughMoneyScreenUI::Update() {
  if (BackKeyPressedOnTop()) Finish();
}

void NotEnoughMoneyScreenUI::Finish() {
  // A missing callback returns before answered_ is set, so it does not use up the showing's one
  // answer: a store tap without onGoStore still leaves closing possible.
  if (answered_ || !windowParameters || !windowParameters->onFinish) return;
  answered_ = true;
  windowParameters->onFinish();
}

void NotEnoughMoneyScreenUI::GoToStore() {
  if (answered_ || !windowParameters || !windowParameters->onGoStore) return;
  // Marked before the call, because the action may hide the popup or show it again with a new
  // record.
  answered_ = true;
  windowParameters->onGoStore();
}

}  // namespace game
