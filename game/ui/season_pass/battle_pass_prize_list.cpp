/*
 * Builds the season-pass list, one row per stage, and keeps the progress line, the claim tips and
 * the scroll position in step with the player's progress. Refresh replaces the rows, waits for the
 * layout, places the line and tips, then waits once more before scrolling. A claim made in a row
 * comes back through OnPrizeItemClaimed, which records it, animates the header balances and
 * scrolls on; buying a stage rebuilds the list. combinedPrizeItems is shared by these steps and is
 * indexed by stage number.
 */
#include "game/ui/season_pass/battle_pass_prize_list.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "framework/ui/scroll_utilities.h"
#include "game/data/the.h"
#include "game/progression/battle_pass_helper.h"
#include "game/ui/windows/ui_controller.h"

namespace game {

namespace {

// Forces a canvas update, waits a frame and then calls back, so that the callback reads row
// positions after layout. The callback is taken by value because it has to live in the coroutine
// across the wait.
engine::Routine AfterCanvasUpdate(std::function<void()> onFinish) {
  engine::Canvas::ForceUpdateCanvases();
  co_await engine::Wait::NextFrame();
  if (onFinish) onFinish();
}

// True only in the frame in which the left mouse button or a finger goes down; a finger already
// held does not count.
bool TouchWentDown() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  return false;
}

}  // namespace

void BattlePassPrizeList::OnEnable() {
  Refresh(true);
  Listen(true);
}

void BattlePassPrizeList::OnDisable() { Listen(false); }

void BattlePassPrizeList::OnDestroy() {
  Listen(false);
  lineProgressAnim.Kill();
}

// The two subscriptions have separate flags because the experience one may already have ended by
// itself, while the button one lasts until the list is disabled or destroyed.
void BattlePassPrizeList::Listen(bool on) {
  if (on != listeningToButton_ && unlockNextStageButton) {
    listeningToButton_ = on;
    if (on) unlockNextStageButton->Clicked.Subscribe({this, &BattlePassPrizeList::OnUnlockNextStageButtonClick});
    else unlockNextStageButton->Clicked.Unsubscribe({this, &BattlePassPrizeList::OnUnlockNextStageButtonClick});
  }
  if (!on) {
    StopListeningToExperience();
  } else if (!listeningToExperience_) {
    listeningToExperience_ = true;
    The::EventManager().PassExperienceAmountChanged.Subscribe({this, &BattlePassPrizeList::OnPassExperienceAmountChanged});
  }
}

void BattlePassPrizeList::StopListeningToExperience() {
  if (!listeningToExperience_) return;
  listeningToExperience_ = false;
  The::EventManager().PassExperienceAmountChanged.Unsubscribe({this, &BattlePassPrizeList::OnPassExperienceAmountChanged});
}

// Rebuilds the rows and positions what depends on them. With isInit the progress line is put
// straight in place; otherwise it slides there from its present height.
void BattlePassPrizeList::Refresh(bool isInit) {
  DeleteAllCombinedPrizeItems();
  DrawCombinedPrizeItems();
  // The callbacks run in a later frame, so they hold a reference that is tested before use instead
  // of a bare this.
  engine::Ref<BattlePassPrizeList> self = this;
  ForceRebuildLayout([self, isInit] {
    if (!self) return;
    self->RefreshProgressLine(isInit);
    self->RefreshClaimTips();
    self->ForceRebuildLayout([self] {
      if (self) self->ScrollToFirstNotClaimedOrCurrent();
    });
  });
}

void BattlePassPrizeList::ForceRebuildLayout(std::function<void()> onFinish) {
  StopRoutine(layoutRoutine_);  // a newer refresh replaces a waiting one
  layoutRoutine_ = StartRoutine(AfterCanvasUpdate(std::move(onFinish)));
}

void BattlePassPrizeList::DeleteAllCombinedPrizeItems() {
  for (const auto& row : combinedPrizeItems)
    if (row) engine::Destroy(&row->gameObject());
  combinedPrizeItems.clear();
}

void BattlePassPrizeList::DrawCombinedPrizeItems() {
  // Without a profile there is no progress to show, and the list stays empty.
  if (The::PlayerProfile() == nullptr) return;
  const int stages = static_cast<int>(BattlePassHelper::Stages().size());
  for (int stage = 0; stage < stages; ++stage) SpawnCombinedItem(stage);
}

void BattlePassPrizeList::SpawnCombinedItem(int stageIndex) {
  const engine::TemplateHandle row = engine::ResourceStore::Current().Load<engine::Template>(combinedPrizeItemPrefab);
  if (row == nullptr) {
    engine::Log::Error("[Season Pass] No row template " + combinedPrizeItemPrefab);
    return;
  }
  // Rows go under the content holder, or directly under the list when none is set.
  engine::Transform* parent = contentHolder ? &contentHolder->transform() : &transform();
  BattlePassCombinedPrizeItem* item = row->Instantiate(parent)->GetComponentInChildren<BattlePassCombinedPrizeItem>(true);
  if (item == nullptr) return;
  // Rows are later looked up by stage number, so they have to be added in stage order.
  combinedPrizeItems.emplace_back(item);
  using RowState = BattlePassCombinedPrizeItem::EState;
  // Rows up to and including the current stage are unlocked: with current stage 2, rows 0 to 2 are
  // Unlocked and row 3 is Locked.
  item->Init(BattlePassHelper::CurrentStageIndex() >= stageIndex ? RowState::Unlocked : RowState::Locked, stageIndex);
  engine::Ref<BattlePassPrizeList> self = this;
  item->OnPrizeItemClaimed.Subscribe([self, stageIndex](BattlePassPrizeItem::EPrizeItemType type) {
    if (self) self->OnPrizeItemClaimed(stageIndex, type);
  });
}

// Places the line that marks the border to the next stage, along with the cost shown on the unlock
// button. At the last stage there is no next row, so the line is hidden and the cost is left
// alone.
void BattlePassPrizeList::RefreshProgressLine(bool isInit) {
  if (progressLineLayerTransform) progressLineLayerTransform->transform().SetAsLastSibling();
  if (!progressLineTransform) return;
  engine::GameObject& line = progressLineTransform->gameObject();
  if (BattlePassHelper::CurrentStageIndex() >= BattlePassHelper::MaxStageIndex()) {
    line.SetActive(false);
    return;
  }
  line.SetActive(true);
  const int next = BattlePassHelper::NextStageIndex();
  if (next >= static_cast<int>(combinedPrizeItems.size()) || !combinedPrizeItems[static_cast<size_t>(next)]) return;
  const auto* row = combinedPrizeItems[static_cast<size_t>(next)]->GetComponent<engine::RectTransform>();
  // Half a row above the row's anchored position, which is the top edge when the pivot is centred.
  // A row at y -300 with height 100 gives -250.
  const float y = row->anchoredPosition().y + 0.5f * row->rect().height;
  // Stops a slide still running from an earlier refresh, which would otherwise keep moving the
  // line towards its old target.
  lineProgressAnim.Kill();
  if (isInit) {
    progressLineTransform->SetAnchoredPosition({0.0f, y});
  } else {
    // Sets x to 0 but keeps the height, so the slide is purely vertical.
    progressLineTransform->SetAnchoredPosition({0.0f, progressLineTransform->anchoredPosition().y});
    engine::Ref<engine::RectTransform> moving = progressLineTransform;
    lineProgressAnim = engine::UiTweens::AnchorPos(*progressLineTransform, {0.0f, y}, lineProgresAnimTime).OnComplete([moving] {
      // Progress is read again when the slide ends, since the last stage may have been reached in
      // the meantime.
      if (moving && BattlePassHelper::CurrentStageIndex() >= BattlePassHelper::MaxStageIndex())
        moving->gameObject().SetActive(false);
    });
  }
  if (unlockNextStageButton) unlockNextStageButton->SetNextStageCostText(std::to_string(BattlePassHelper::UnlockNextStageCost()));
}

void BattlePassPrizeList::RefreshClaimTips() {
  if (!claimTipsLayerTransform) return;
  // Runs after the progress line's layer was moved to the end, so where both layers share a parent
  // the tips are drawn above the line.
  claimTipsLayerTransform->transform().SetAsLastSibling();
  for (const auto& row : combinedPrizeItems)
    if (row) row->UpdateClaimTips(*claimTipsLayerTransform);
}

// Goes to the lowest stage that still has an unclaimed reward on either track. If the free track's
// lowest is 3 and the premium track's is 1, the target is 1. With nothing to claim it goes to the
// current stage.
void BattlePassPrizeList::ScrollToFirstNotClaimedOrCurrent() {
  const int target = BattlePassHelper::IsAnyNotClaimedRewardAvailable()
                         ? std::min(BattlePassHelper::MinNotClaimedFreeStage(), BattlePassHelper::MinNotClaimedPremiumStage())
                         : BattlePassHelper::CurrentStageIndex();
  ScrollToItem(target, kScrollSeconds, nullptr);
}

void BattlePassPrizeList::ScrollToItem(int index, float duration, std::function<void()> onFinish) {
  StopScrollToItemRoutine();
  // An index without a row starts no scroll and does not call onFinish, though a scroll already
  // running has been stopped by then.
  if (!scrollRect || index < 0 || index >= static_cast<int>(combinedPrizeItems.size())) return;
  const auto& row = combinedPrizeItems[static_cast<size_t>(index)];
  if (!row) return;
  activeScrollRoutine = StartRoutine(framework::ScrollUtilities::ScrollToElementByYRoutine(
      *scrollRect, *row->GetComponent<engine::RectTransform>(), duration, std::move(onFinish), true));
}

void BattlePassPrizeList::StopScrollToItemRoutine() {
  StopRoutine(activeScrollRoutine);
  // Clearing the handle lets Update tell that no scroll is active.
  activeScrollRoutine = {};
}

void BattlePassPrizeList::Update() {
  // Lets the player take over: a new touch ends the automatic scroll, if the list is set up to
  // allow it.
  if (stopScrollByTouch && activeScrollRoutine && TouchWentDown()) StopScrollToItemRoutine();
}

// Reacts once. The first change of pass experience stops the scroll and ends the subscription,
// which is made again when the list is next enabled.
void BattlePassPrizeList::OnPassExperienceAmountChanged(int) {
  StopScrollToItemRoutine();
  StopListeningToExperience();
}

void BattlePassPrizeList::OnPrizeItemClaimed(int stageIndex, BattlePassPrizeItem::EPrizeItemType type) {
  PlayerProfile* profile = The::PlayerProfile();
  if (profile == nullptr) return;
  // The balances are read before the claim changes them, because the header animates from the old
  // amount to the new one. With 100 soft currency and a prize of 50 it gets 100 and 150, and the
  // premium pair stays equal.
  const int softBefore = profile->CurrencyAmount();
  const int premiumBefore = profile->PremiumCurrencyAmount();
  // Set ahead of the claim, so the header is already in manual mode when the balances change.
  if (headerCurrencyGroup) headerCurrencyGroup->SetManualUpdateMode();
  const bool premium = type == BattlePassPrizeItem::EPrizeItemType::Premium;
  if (premium) BattlePassHelper::ClaimPremiumAtStage(stageIndex);
  else BattlePassHelper::ClaimFreeAtStage(stageIndex);
  if (headerCurrencyGroup) {
    // The animation's starting point is the claimed cell; it stays null when the row or the cell
    // is gone.
    engine::RectTransform* from = nullptr;
    if (stageIndex < static_cast<int>(combinedPrizeItems.size()) && combinedPrizeItems[static_cast<size_t>(stageIndex)]) {
      const auto& row = combinedPrizeItems[static_cast<size_t>(stageIndex)];
      from = premium ? row->PremiumPrizeItemDropTransform() : row->FreePrizeItemDropTransform();
    }
    headerCurrencyGroup->SetCurrencyAnimated(from, softBefore, profile->CurrencyAmount());
    headerCurrencyGroup->SetPremiumCurrencyAnimated(from, premiumBefore, profile->PremiumCurrencyAmount());
  }
  // The claim is recorded by now, so the next target is chosen without this reward.
  ScrollToFirstNotClaimedOrCurrent();
}

void BattlePassPrizeList::OnUnlockNextStageButtonClick() {
  switch (BattlePassHelper::TryBuyNextStage()) {
    case BattlePassHelper::EBuyStageResult::Bought:
      // The current stage has moved on, so the rows are rebuilt with new states and the line
      // slides to its new place. Listeners are told after the new rows exist.
      Refresh(false);
      OnUnlockNextStage.Invoke();
      return;
    case BattlePassHelper::EBuyStageResult::NotEnoughCurrency:
      if (UIController* controller = UIController::Current())
        controller->ShowNoMoneyPopup(NotEnoughMoneyScreenUIParameters::Mode::PremiumCurrency, nullptr);
      return;
    case BattlePassHelper::EBuyStageResult::AtLastStage:
    case BattlePassHelper::EBuyStageResult::PassSwitchedOff:
      return;  // nothing to buy: nothing is spent
  }
}

}  // namespace game
