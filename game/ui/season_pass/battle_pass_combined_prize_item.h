#pragma once
// One stage of the season pass: the stage marker (an icon on the first stage, the stage number on
// the others, one marker per row state) and the stage's free and premium prize cells.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/events/game_event.h"
#include "game/ui/season_pass/battle_pass_prize_item.h"

namespace game {

enum class EBattlePassRowState { Locked = 0, Unlocked = 1 };

class BattlePassStageState : public engine::Component {
 public:
  void SetActive(bool active);
  // Active when the row is in this marker's state.
  void SetActive(EBattlePassRowState state) { SetActive(state == stageStateType); }
  void SetStateNumberActive(bool active);
  void SetPrizeIconActive(bool active);  // nothing without an icon
  std::string StateNumberText() const;
  void SetStateNumberText(const std::string& text);
  EBattlePassRowState StageStateType() const { return stageStateType; }

  template <class V>
  void visit(V& v) {
    v("stateNumberTextField", stateNumberTextField);
    v("prizeIconImage", prizeIconImage);
    v("stageStateType", stageStateType);
    v("relatedObjects", relatedObjects);
  }

 private:
  engine::Ref<engine::TextLabel> stateNumberTextField;
  engine::Ref<engine::Image> prizeIconImage;
  EBattlePassRowState stageStateType = EBattlePassRowState::Locked;
  std::vector<engine::Ref<engine::RectTransform>> relatedObjects;
};

class BattlePassCombinedPrizeItem : public engine::Component {
 public:
  using EState = EBattlePassRowState;
  using EPrizeItemType = BattlePassPrizeItem::EPrizeItemType;

  // Raised after a claimable cell was marked claimed, with the cell's track.
  framework::GameEvent<EPrizeItemType> OnPrizeItemClaimed;

  void Init(EState state, int stageIndex);
  void UpdateClaimTips(engine::RectTransform& layer);

  EState CurrentState() const { return currentState; }
  int StageIndex() const { return stageIndex_; }
  BattlePassPrizeItem* FreePrizeItem() const { return freePrizeItem.get(); }
  BattlePassPrizeItem* PremiumPrizeItem() const { return premiumPrizeItem.get(); }
  BattlePassPrizeItem* PrizeItem(EPrizeItemType type) const {
    return type == EPrizeItemType::Free ? FreePrizeItem() : PremiumPrizeItem();
  }
  engine::RectTransform* FreePrizeItemDropTransform() const;
  engine::RectTransform* PremiumPrizeItemDropTransform() const;
  const std::vector<engine::Ref<BattlePassStageState>>& StageStates() const { return stageStates; }

  template <class V>
  void visit(V& v) {
    v("premiumPrizeItem", premiumPrizeItem);
    v("freePrizeItem", freePrizeItem);
    v("stageStates", stageStates);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void InitPrizeItems(int stageIndex, const BattlePassStageSettings& stage);
  void OnFreeCollect() { Collect(FreePrizeItem()); }
  void OnPremiumCollect() { Collect(PremiumPrizeItem()); }
  void Collect(BattlePassPrizeItem* cell);
  void Listen(bool on);

  engine::Ref<BattlePassPrizeItem> premiumPrizeItem;
  engine::Ref<BattlePassPrizeItem> freePrizeItem;
  std::vector<engine::Ref<BattlePassStageState>> stageStates;
  EState currentState = EState::Locked;
  int stageIndex_ = 0;
  bool listening_ = false;
  bool initialised_ = false;
};

}  // namespace game
