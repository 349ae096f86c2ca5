/*
 * Builds the ladder from the count of bosses passed, then plays a chain of timed steps over it.
 * ApplyWindowParameters spawns the rows and records the list positions of the beaten boss and the
 * next one. ShowedCallback starts the chain: defeat, scroll, unlock, finish. After() puts a delay
 * before a step and Then() wraps a step as a callback for an item or scroll, while pendingStep_
 * holds the one delay that is waiting.
 */
#include "game/ui/boss/boss_map_screen_ui.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "framework/timers/delayed_call.h"
#include "framework/update/update_layer_extensions.h"
#include "game/flow/boss/boss_fight_helper.h"

namespace game {

// The indexes count bosses over the whole career, while currentlyDefeated is relative to minIndex.
// With 6 passed and a last boss index of 9, minIndex is 2 and currentlyDefeated is 3, which is
// career index 5, the sixth boss. With none passed it is -1, so no row is the beaten one.
void BossMapScreenUI::CalculateBossIndexesForUIView(int totalPassed, int maxBossIndex, int& minIndex, int& maxIndex,
                                                    int& currentlyDefeated) {
  minIndex = 0;
  currentlyDefeated = totalPassed - 1;
  if (totalPassed > CountOfItemsToSpawnBefore) {
    minIndex = totalPassed - CountOfItemsToSpawnBefore;
    currentlyDefeated = CountOfItemsToSpawnBefore - 1;
  }
  // minIndex + currentlyDefeated + 1 equals totalPassed, the next boss. For 6 passed and last
  // index 9 the formula wins: 2 + 9 + 4 = 15. For 30 passed it gives only 4 + 9 + 4 = 17, below
  // minIndex 26, so the maximum picks 30 and the rows run from 26 to 30.
  const int byFormula = std::min(minIndex, CountOfItemsToSpawnBefore) + maxBossIndex + CountOfItemsToSpawnAfter;
  maxIndex = std::max(byFormula, minIndex + currentlyDefeated + 1);
}

// Wraps a career index onto the catalogue: with last index 9, index 12 becomes 12 % 10 = 2. A
// negative last index returns 0 before the modulo, which would divide by zero at -1.
int BossMapScreenUI::GetBossIndexFromRelativeToCurrentIndex(int index, int maxBossIndex) {
  if (maxBossIndex < 0) return 0;
  if (index <= maxBossIndex) return index;
  return index % (maxBossIndex + 1);
}

void BossMapScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  UIAnimatedWindowBase::ApplyWindowParameters(parameters);
  windowPrameters = std::dynamic_pointer_cast<BossMapScreenUIParameters>(parameters);
  // A step left from an earlier showing would otherwise run against the new rows.
  if (pendingStep_) pendingStep_->Stop();
  finished_ = false;
  defeatedItemIndex_ = -1;
  nextItemIndex_ = -1;
  if (!bossList) return;
  bossList->DeleteAllItems();
  // Both positions are still -1 here, so the steps find no item and the chain still reaches
  // Finish.
  if (!BossFightHelper::AreBossesAvailable()) return;

  const int maxBossIndex = BossFightHelper::MaxBossIndex();
  int minIndex = 0;
  int maxIndex = 0;
  CalculateBossIndexesForUIView(BossFightHelper::TotalBossPassedCount(), maxBossIndex, minIndex, maxIndex,
                                currentlyDefeatedBossIndexInUIList);
  for (int k = 0; minIndex + k <= maxIndex; ++k) {
    const int boss = GetBossIndexFromRelativeToCurrentIndex(minIndex + k, maxBossIndex);
    const BossParameters* parameters = BossFightHelper::GetBossParameters(boss);  // logs a missing one
    const BossSettings* settings = BossFightHelper::GetBossSettings(boss);
    if (parameters == nullptr || settings == nullptr) continue;
    BossMapItem* item = bossList->SpawnItem();
    if (item == nullptr) break;
    item->SetAvatar(std::string(BossParameters::SpriteName(parameters->Avatar)));
    item->SetName(parameters->Name);
    item->ShowCurrencyMode(settings->CurrencyReward > 0);
    item->ShowPremiumCurrencyMode(settings->PremiumCurrencyReward > 0);
    item->SetReward(settings->CurrencyReward);
    item->SetPremiumReward(settings->PremiumCurrencyReward);
    // The position can fall behind k, because a skipped boss uses up a k but adds no row. If one
    // of the first three is skipped and the beaten boss is k = 3, its position is 2. States
    // therefore go by k, and later lookups by position.
    const int position = static_cast<int>(bossList->SpawnedItems().size()) - 1;
    if (k < currentlyDefeatedBossIndexInUIList) {
      item->SetState(BossMapItem::EState::Defeated);
    } else if (k == currentlyDefeatedBossIndexInUIList) {
      item->SetState(BossMapItem::EState::Current);
      defeatedItemIndex_ = position;
    } else {
      item->SetState(BossMapItem::EState::Locked);
      // Only the first locked row is the next boss; later ones leave the position alone.
      if (nextItemIndex_ < 0) nextItemIndex_ = position;
    }
  }
  // The earliest boss at the bottom: the first made is the last sibling.
  const auto& items = bossList->SpawnedItems();
  const int count = static_cast<int>(items.size());
  // With three rows, the first made gets sibling index 2 and the last made gets 0. The order
  // inside SpawnedItems() does not change, so the stored positions stay valid.
  for (int k = 0; k < count; ++k) items[k]->transform().SetSiblingIndex(count - 1 - k);
  // Almost instant, so the ladder opens on the beaten boss; with position -1 it does nothing.
  bossList->ScrollToItem(defeatedItemIndex_, kFirstScrollDuration, nullptr);
}

BossMapItem* BossMapScreenUI::ItemAt(int index) const {
  if (!bossList || index < 0) return nullptr;
  const auto& items = bossList->SpawnedItems();
  return index < static_cast<int>(items.size()) ? items[index].get() : nullptr;
}

void BossMapScreenUI::ShowedCallback() {
  UIAnimatedWindowBase::ShowedCallback();
  After(afterShowedDelay, &BossMapScreenUI::PlayDefeat);
}

// Each step waits on the Animations layer; a step with no item to play goes straight on.
void BossMapScreenUI::After(float delay, void (BossMapScreenUI::*step)()) {
  // The delay can outlast the window, so the action holds a reference and tests it before calling
  // the step.
  engine::Ref<BossMapScreenUI> self = this;
  // Scheduling a step replaces the one waiting, so two chains cannot run side by side.
  if (pendingStep_) pendingStep_->Stop();
  pendingStep_ = framework::CallActionDelayed(
      framework::GetUpdater(framework::EUpdateLayer::Animations),
      [self, step] {
        if (self) (self.get()->*step)();
      },
      delay);
}

std::function<void()> BossMapScreenUI::Then(void (BossMapScreenUI::*step)()) {
  engine::Ref<BossMapScreenUI> self = this;
  return [self, step] {
    if (self) (self.get()->*step)();
  };
}

void BossMapScreenUI::PlayDefeat() {
  if (BossMapItem* beaten = ItemAt(defeatedItemIndex_))
    beaten->PlayDefeat(Then(&BossMapScreenUI::OnDefeatAnimFinished));
  else
    OnDefeatAnimFinished();
}

void BossMapScreenUI::OnDefeatAnimFinished() { After(afterDefeatAnimDelay, &BossMapScreenUI::ScrollToNext); }

void BossMapScreenUI::ScrollToNext() {
  // Tested first because ScrollToItem drops its callback for an index outside the list. With no
  // next row there is nothing to unlock either, so the chain skips to its end.
  if (ItemAt(nextItemIndex_) != nullptr)
    bossList->ScrollToItem(nextItemIndex_, scrollToNewDuration, Then(&BossMapScreenUI::OnScrollToNextFinished));
  else
    OnUnlockAnimFinished();
}

void BossMapScreenUI::OnScrollToNextFinished() { After(afterScrollToNewDelay, &BossMapScreenUI::PlayUnlock); }

void BossMapScreenUI::PlayUnlock() {
  if (BossMapItem* next = ItemAt(nextItemIndex_))
    next->PlayUnlock(Then(&BossMapScreenUI::OnUnlockAnimFinished));
  else
    OnUnlockAnimFinished();
}

void BossMapScreenUI::OnUnlockAnimFinished() { After(afterUnlockNewDelay, &BossMapScreenUI::Finish); }

void BossMapScreenUI::Finish() {
  // The completion callback runs at most once per ApplyWindowParameters, which resets the flag.
  if (finished_) return;
  finished_ = true;
  if (windowPrameters && windowPrameters->UnlockAnimationCompleted) windowPrameters->UnlockAnimationCompleted();
}

void BossMapScreenUI::OnDestroy() {
  if (pendingStep_) pendingStep_->Stop();
  UIAnimatedWindowBase::OnDestroy();
}

}  // namespace game
