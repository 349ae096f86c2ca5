#pragma once
// The season's stages as a vertical list, rebuilt from the saved pass each time it is enabled and
// after a stage purchase: one row per stage, the progress line at the next stage's row, the claim
// tips lifted above every row, then a 1.5 s scroll to the first prize left to claim (or the
// current stage) that a touch, a new scroll or an experience change stops.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/events/game_event.h"
#include "game/ui/season_pass/battle_pass_combined_prize_item.h"
#include "game/ui/season_pass/battle_pass_widgets.h"

namespace game {

class BattlePassPrizeList : public engine::Component {
 public:
  static constexpr float kScrollSeconds = 1.5f;

  framework::GameEvent<> OnUnlockNextStage;

  const std::vector<engine::Ref<BattlePassCombinedPrizeItem>>& CombinedPrizeItems() const { return combinedPrizeItems; }
  engine::RectTransform* ProgressLine() const { return progressLineTransform.get(); }
  BattlePassUnlockNextStageButton* UnlockNextStageButton() const { return unlockNextStageButton.get(); }
  bool IsScrolling() const { return IsRoutineRunning(activeScrollRoutine); }
  void StopScrollToItemRoutine();

  template <class V>
  void visit(V& v) {
    v("stopScrollByTouch", stopScrollByTouch);
    v("scrollRect", scrollRect);
    v("combinedPrizeItemPrefab", combinedPrizeItemPrefab);
    v("contentHolder", contentHolder);
    v("progressLineTransform", progressLineTransform);
    v("progressLineLayerTransform", progressLineLayerTransform);
    v("claimTipsLayerTransform", claimTipsLayerTransform);
    v("unlockNextStageButton", unlockNextStageButton);
    v("headerCurrencyGroup", headerCurrencyGroup);
    v("lineProgresAnimTime", lineProgresAnimTime);
  }

  // The next-stage button's handler (public for tests).
  void OnUnlockNextStageButtonClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Refresh(bool isInit);
  void Refresh() { Refresh(false); }
  void DeleteAllCombinedPrizeItems();
  void DrawCombinedPrizeItems();
  void SpawnCombinedItem(int stageIndex);
  void ForceRebuildLayout(std::function<void()> onFinish);
  void RefreshProgressLine(bool isInit);
  void RefreshClaimTips();
  void ScrollToFirstNotClaimedOrCurrent();
  void ScrollToItem(int index, float duration, std::function<void()> onFinish);
  void OnPrizeItemClaimed(int stageIndex, BattlePassPrizeItem::EPrizeItemType type);
  void OnPassExperienceAmountChanged(int);
  void Listen(bool on);
  void StopListeningToExperience();

  bool stopScrollByTouch = true;
  engine::Ref<engine::ScrollRect> scrollRect;
  std::string combinedPrizeItemPrefab;  // the row's template path
  engine::Ref<engine::RectTransform> contentHolder;
  engine::Ref<engine::RectTransform> progressLineTransform;
  engine::Ref<engine::RectTransform> progressLineLayerTransform;
  engine::Ref<engine::RectTransform> claimTipsLayerTransform;
  engine::Ref<BattlePassUnlockNextStageButton> unlockNextStageButton;
  engine::Ref<BattlePassHeaderCurrencyGroup> headerCurrencyGroup;
  float lineProgresAnimTime = 0.35f;
  engine::Tween lineProgressAnim;
  engine::RoutineHandle activeScrollRoutine;
  engine::RoutineHandle layoutRoutine_;
  std::vector<engine::Ref<BattlePassCombinedPrizeItem>> combinedPrizeItems;
  bool listeningToButton_ = false;
  bool listeningToExperience_ = false;
};

}  // namespace game
