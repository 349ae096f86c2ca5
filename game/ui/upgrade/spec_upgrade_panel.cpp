/*
 * Passes the screen's values to one spec row's authored lists and hands the row's button clicks to
 * the screen's action. The row decides nothing itself: prices, progress and state come in through
 * the setters, and null list entries are skipped.
 */
#include "game/ui/upgrade/spec_upgrade_panel.h"

#include <string>

#include "engine/core/game_object.h"

namespace game {
namespace {

void SetActive(const std::vector<engine::Ref<engine::RectTransform>>& objects, bool active) {
  for (const auto& object : objects)
    if (object) object->gameObject().SetActive(active);
}

void SetTexts(const std::vector<engine::Ref<engine::TextLabel>>& labels, int value) {
  const std::string text = std::to_string(value);
  for (const auto& label : labels)
    if (label) label->SetText(text);
}

}  // namespace

void SpecUpgradePanel::OnEnable() {
  for (const auto& button : unlockBtns)
    if (button) button->Clicked.Subscribe({this, &SpecUpgradePanel::OnUnlockClicked});
}

void SpecUpgradePanel::OnDisable() {
  for (const auto& button : unlockBtns)
    if (button) button->Clicked.Unsubscribe({this, &SpecUpgradePanel::OnUnlockClicked});
}

void SpecUpgradePanel::OnUnlockClicked() {
  // Empty until SetOnUnlockClick is called, and calling an empty std::function throws.
  if (clickCallback) clickCallback();
}

void SpecUpgradePanel::SetProgress(int current, int max) {
  if (progressBar) progressBar->SetValue(current, max);
}

void SpecUpgradePanel::ShowCost(bool show) { SetActive(costObjs, show); }
void SpecUpgradePanel::SetCost(int cost) { SetTexts(costTxts, cost); }
void SpecUpgradePanel::ShowPremiumCost(bool show) { SetActive(premiumCostObjs, show); }
void SpecUpgradePanel::SetPremiumCost(int cost) { SetTexts(premiumCostTxts, cost); }

// The sets are switched in a fixed order, so an object listed in two of them ends as the later
// call leaves it.
void SpecUpgradePanel::SetState(State state) {
  state_ = state;
  SetActive(inactiveState, state == State::Inactive);
  SetActive(activeState, state == State::Active);
  SetActive(maxState, state == State::Max);
}

}  // namespace game
