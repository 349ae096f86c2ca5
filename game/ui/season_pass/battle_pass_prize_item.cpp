#include "game/ui/season_pass/battle_pass_prize_item.h"

#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/resource_store.h"
#include "game/ui/shop/ui_lists.h"

namespace game {

bool BattlePassPrizeItem::IsSafeContentName(std::string_view name) {
  return name.find("..") == std::string_view::npos && name.find_first_of("/\\:") == std::string_view::npos;
}

void BattlePassPrizeItem::Init(const BattlePassPrizeSettings& prize, EState state, EPrizeItemType type) {
  prizeItemType = type;
  SetPrize(prize);
  UpdateState(state);
}

void BattlePassPrizeItem::SetPrize(const BattlePassPrizeSettings& prize) {
  if (battlePassPrizeContent) engine::Destroy(&battlePassPrizeContent->gameObject());
  battlePassPrizeContent = nullptr;
  const std::string& name = prize.PrizeContentPrefabName;
  if (name.empty()) return;
  if (!IsSafeContentName(name)) {
    engine::Log::Error("[Season Pass] Refused prize content name: " + name);
    return;
  }
  const engine::TemplateHandle view = prize.PrizeContentPrefab();
  if (view == nullptr) {
    engine::Log::Error("[Season Pass] No prize content view " + std::string(BattlePassPrizeSettings::kPrizeContentFolder) + name);
    return;
  }
  engine::Transform* parent = prizeContentHolder ? &prizeContentHolder->transform() : &transform();
  engine::GameObject* object = view->Instantiate(parent);
  battlePassPrizeContent = object->GetComponentInChildren<BattlePassPrizeContentUIBase>(true);
  if (battlePassPrizeContent) battlePassPrizeContent->SetPrizeData(prize);
}

void BattlePassPrizeItem::UpdateState(EState state) {
  SetState(state);
  SetButtonActive(state != EState::Claimed);
}

void BattlePassPrizeItem::SetState(EState state) {
  currentState = state;
  SetAllActive(lockedStateObjects, state == EState::Locked);
  SetAllActive(unlockedStateObjects, state == EState::Unlocked);
  SetAllActive(claimedStateObjects, state == EState::Claimed);
  SetAllActive(lockedPurchasedStateObjects, state == EState::LockedPurchased);
  if (!buttonAnimator) return;
  const bool open = state == EState::Unlocked || state == EState::Claimed;
  const std::string& path = open ? unlockedAnimatorController : lockedAnimatorController;
  if (path.empty()) return;
  buttonAnimator->SetController(engine::ResourceStore::Current().Load<engine::AnimatorController>(path));
}

void BattlePassPrizeItem::SetButtonActive(bool active) {
  if (collectButton) collectButton->gameObject().SetActive(active);
}

void BattlePassPrizeItem::ClaimPrize() {
  UpdateState(EState::Claimed);
  if (battlePassPrizeContent) battlePassPrizeContent->Unlock();
}

void BattlePassPrizeItem::SetClaimTipParent(engine::RectTransform& layer) {
  if (claimTipTransform) claimTipTransform->transform().SetParent(&layer.transform(), true);
}

void BattlePassPrizeItem::OnEnable() {
  if (collectButton) collectButton->Clicked.Subscribe({this, &BattlePassPrizeItem::OnCollectButtonClick});
}

void BattlePassPrizeItem::OnDisable() {
  if (collectButton) collectButton->Clicked.Unsubscribe({this, &BattlePassPrizeItem::OnCollectButtonClick});
}

void BattlePassPrizeItem::OnDestroy() {
  // The tip lives under the list's tips layer once lifted, so it goes with its cell here.
  if (claimTipTransform) engine::Destroy(&claimTipTransform->gameObject());
}

}  // namespace game
