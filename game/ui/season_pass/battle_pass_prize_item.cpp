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
  if (!claimTipTransform) return;
  // The layout places a rectangle from its anchors, so the world position is kept by moving the
  // anchored position to where the tip's pivot now is under the layer. The anchor is the layer's
  // top centre, where the list hangs its rows from, so a later change of the list's width or
  // length moves tips and rows alike.
  engine::RectTransform& tip = *claimTipTransform;
  const engine::Vector3 world = tip.transform().position();
  tip.transform().SetParent(&layer.transform(), true);
  const engine::Vector3 local = layer.transform().InverseTransformPoint(world);
  const engine::Rect area = layer.rect();
  const engine::Vector2 anchor{0.5f, 1.0f};
  tip.SetAnchorMin(anchor);
  tip.SetAnchorMax(anchor);
  tip.SetAnchoredPosition({local.x - (area.x + anchor.x * area.width), local.y - (area.y + anchor.y * area.height)});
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
