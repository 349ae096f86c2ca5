#pragma once
// One prize cell of a season-pass row (the free or the premium prize of a stage): its content view,
// its four looks (locked, claimable, claimed, premium locked), a collect button and a claim tip
// that the list lifts above every row.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/game_event.h"
#include "framework/ui/animated_button.h"
#include "game/data/parameters/battle_pass_settings.h"
#include "game/ui/season_pass/battle_pass_prize_content_ui.h"

namespace game {

class BattlePassPrizeItem : public engine::Component {
 public:
  enum class EPrizeItemType { Free = 0, Premium = 1 };
  enum class EState { Locked = 0, Unlocked = 1, Claimed = 2, LockedPurchased = 3 };

  framework::GameEvent<> OnCollectButtonClickAction;

  void Init(const BattlePassPrizeSettings& prize, EState state, EPrizeItemType type);
  void UpdateState(EState state);
  void ClaimPrize();
  void SetClaimTipParent(engine::RectTransform& layer);

  EPrizeItemType PrizeItemType() const { return prizeItemType; }
  EState PrizeItemState() const { return currentState; }
  BattlePassPrizeContentUIBase* Content() const { return battlePassPrizeContent.get(); }
  framework::AnimatedButton* CollectButton() const { return collectButton.get(); }
  engine::RectTransform* ClaimTip() const { return claimTipTransform.get(); }

  // A content name that could reach outside the prize folder ("..", a separator, a drive or an
  // absolute name) is refused.
  static bool IsSafeContentName(std::string_view name);

  template <class V>
  void visit(V& v) {
    v("collectButton", collectButton);
    v("claimTipTransform", claimTipTransform);
    v("lockedStateObjects", lockedStateObjects);
    v("unlockedStateObjects", unlockedStateObjects);
    v("claimedStateObjects", claimedStateObjects);
    v("lockedPurchasedStateObjects", lockedPurchasedStateObjects);
    v("prizeContentHolder", prizeContentHolder);
    v("unlockedAnimatorController", unlockedAnimatorController);
    v("lockedAnimatorController", lockedAnimatorController);
    v("buttonAnimator", buttonAnimator);
    v("prizeItemType", prizeItemType);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetPrize(const BattlePassPrizeSettings& prize);
  void SetState(EState state);
  void SetButtonActive(bool active);
  void OnCollectButtonClick() { OnCollectButtonClickAction.Invoke(); }

  engine::Ref<framework::AnimatedButton> collectButton;
  engine::Ref<engine::RectTransform> claimTipTransform;
  std::vector<engine::Ref<engine::RectTransform>> lockedStateObjects;
  std::vector<engine::Ref<engine::RectTransform>> unlockedStateObjects;
  std::vector<engine::Ref<engine::RectTransform>> claimedStateObjects;
  std::vector<engine::Ref<engine::RectTransform>> lockedPurchasedStateObjects;
  engine::Ref<engine::RectTransform> prizeContentHolder;
  std::string unlockedAnimatorController;  // animator controller resource paths
  std::string lockedAnimatorController;
  engine::Ref<engine::Animator> buttonAnimator;
  EPrizeItemType prizeItemType = EPrizeItemType::Free;
  EState currentState = EState::Locked;
  engine::Ref<BattlePassPrizeContentUIBase> battlePassPrizeContent;
};

}  // namespace game
