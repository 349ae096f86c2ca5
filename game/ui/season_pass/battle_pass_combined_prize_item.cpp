/*
 * Sets up one season-pass row: it picks the marker for the row's state, works out the look of the
 * free and premium cells from the pass progress, and turns a collect click into a claim event.
 * Init drives the setup and then starts listening to the cells. A click passes through Collect,
 * which marks the cell claimed and raises OnPrizeItemClaimed; recording the claim is left to the
 * subscriber.
 */
#include "game/ui/season_pass/battle_pass_combined_prize_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/progression/battle_pass_helper.h"
#include "game/ui/shop/ui_lists.h"

namespace game {

// The related objects are switched along with the marker, so a state can show parts that lie
// outside the marker's own object.
void BattlePassStageState::SetActive(bool active) {
  gameObject().SetActive(active);
  SetAllActive(relatedObjects, active);
}

void BattlePassStageState::SetStateNumberActive(bool active) {
  if (stateNumberTextField) stateNumberTextField->gameObject().SetActive(active);
}

void BattlePassStageState::SetPrizeIconActive(bool active) {
  if (prizeIconImage) prizeIconImage->gameObject().SetActive(active);
}

std::string BattlePassStageState::StateNumberText() const {
  return stateNumberTextField ? stateNumberTextField->text() : std::string();
}

void BattlePassStageState::SetStateNumberText(const std::string& text) {
  if (stateNumberTextField) stateNumberTextField->SetText(text);
}

// Hides the markers until Init chooses one, so that a row not yet set up shows no state.
void BattlePassCombinedPrizeItem::OnCreate() {
  if (initialised_) return;  // made and initialised while its parent was being enabled
  for (const auto& marker : stageStates)
    if (marker) marker->SetActive(false);
}

// Fills the row for one stage. Stage 0 shows the icon and no number; stage 3 shows the text "3"
// and no icon.
void BattlePassCombinedPrizeItem::Init(EState state, int stageIndex) {
  initialised_ = true;
  currentState = state;
  stageIndex_ = stageIndex;
  for (const auto& marker : stageStates) {
    if (!marker) continue;
    // Picks the overload that takes a row state: the marker whose own type equals it is shown, the
    // others are hidden.
    marker->SetActive(state);
    marker->SetStateNumberActive(stageIndex > 0);
    marker->SetPrizeIconActive(stageIndex == 0);
    if (stageIndex > 0) marker->SetStateNumberText(std::to_string(stageIndex));
  }
  const auto& stages = BattlePassHelper::Stages();
  // A stage outside the settings still gets its marker, but its cells are left unfilled.
  if (stageIndex >= 0 && stageIndex < static_cast<int>(stages.size()))
    InitPrizeItems(stageIndex, stages[static_cast<size_t>(stageIndex)]);
  Listen(true);
}

// The stage is compared with the player's current one. With current stage 4, stage 5 is Locked in
// the free cell and LockedPurchased in the premium cell, while stage 4 is Claimed or Unlocked
// depending on the saved claim of that track.
void BattlePassCombinedPrizeItem::InitPrizeItems(int stageIndex, const BattlePassStageSettings& stage) {
  const int current = BattlePassHelper::CurrentStageIndex();
  using S = BattlePassPrizeItem::EState;
  if (freePrizeItem) {
    const S state = stageIndex > current                                ? S::Locked
                    : BattlePassHelper::IsFreePrizeClaimedAtStage(stageIndex) ? S::Claimed
                                                                          : S::Unlocked;
    freePrizeItem->Init(stage.Free, state, EPrizeItemType::Free);
  }
  if (premiumPrizeItem) {
    const S state = stageIndex > current                                   ? S::LockedPurchased
                    : BattlePassHelper::IsPremiumPrizeClaimedAtStage(stageIndex) ? S::Claimed
                                                                             : S::Unlocked;
    premiumPrizeItem->Init(stage.Premium, state, EPrizeItemType::Premium);
  }
}

void BattlePassCombinedPrizeItem::Collect(BattlePassPrizeItem* cell) {
  // Only an Unlocked cell can be collected. ClaimPrize moves the cell to Claimed before the event
  // is raised, so a second click on the same cell stops here.
  if (cell == nullptr || cell->PrizeItemState() != BattlePassPrizeItem::EState::Unlocked) return;
  cell->ClaimPrize();
  OnPrizeItemClaimed.Invoke(cell->PrizeItemType());
}

void BattlePassCombinedPrizeItem::Listen(bool on) {
  // The flag keeps subscriptions paired: calling Init again does not subscribe twice, and
  // OnDestroy on a row that never listened removes nothing.
  if (on == listening_) return;
  listening_ = on;
  if (freePrizeItem) {
    if (on) freePrizeItem->OnCollectButtonClickAction.Subscribe({this, &BattlePassCombinedPrizeItem::OnFreeCollect});
    else freePrizeItem->OnCollectButtonClickAction.Unsubscribe({this, &BattlePassCombinedPrizeItem::OnFreeCollect});
  }
  if (premiumPrizeItem) {
    if (on) premiumPrizeItem->OnCollectButtonClickAction.Subscribe({this, &BattlePassCombinedPrizeItem::OnPremiumCollect});
    else premiumPrizeItem->OnCollectButtonClickAction.Unsubscribe({this, &BattlePassCombinedPrizeItem::OnPremiumCollect});
  }
}

void BattlePassCombinedPrizeItem::OnDestroy() { Listen(false); }

void BattlePassCombinedPrizeItem::UpdateClaimTips(engine::RectTransform& layer) {
  if (freePrizeItem) freePrizeItem->SetClaimTipParent(layer);
  if (premiumPrizeItem) premiumPrizeItem->SetClaimTipParent(layer);
}

engine::RectTransform* BattlePassCombinedPrizeItem::FreePrizeItemDropTransform() const {
  return freePrizeItem ? freePrizeItem->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* BattlePassCombinedPrizeItem::PremiumPrizeItemDropTransform() const {
  return premiumPrizeItem ? premiumPrizeItem->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace game
