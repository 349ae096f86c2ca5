#pragma once
// The chest window: three chests, the first opened free, the rest by rewarded adverts. Rewards
// are dealt in the record's order whichever chest is tapped; when every chest is open the window
// finishes `finishDelay` later, or earlier from the lose-it button, once per showing.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/resources/action_list.h"
#include "engine/ui/image.h"
#include "framework/ui/animated_button.h"
#include "game/ui/rewards/chest_openable_item.h"
#include "game/ui/rewards/chest_reward_panel.h"
#include "game/ui/unlock_chest_screen_ui_parameters.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class UnlockChestScreenUI : public UIAnimatedWindowBase {
 public:
  struct ItemTypeGrandPrizePair {
    EUnlockableItemType Type = EUnlockableItemType::Car;
    engine::Ref<engine::Image> PrizeImg;

    template <class V>
    void visit(V& v) {
      v("Type", Type);
      v("PrizeImg", PrizeImg);
    }
  };

  void InitInternal() override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;
  void Finish();

  int CurentRewardIndex() const { return curentRewardIndex_; }
  const std::vector<engine::Ref<ChestOpenableItem>>& chestItems() const { return chests; }

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("finishDelay", finishDelay);
    v("rewardPanel", rewardPanel);
    v("loseItBtn", loseItBtn);
    v("chests", chests);
    v("typeToPrizePairs", typeToPrizePairs);
    v("onUnlock", onUnlock);
  }

 protected:
  void OnDestroy() override;

 private:
  void OnChestAskedToOpen(ChestOpenableItem& chest, bool byAdvert);
  void Unlock(ChestOpenableItem& chest, EItemUnlockCurrencySource source);
  bool AllChestsOpened() const;

  float finishDelay = 0.5f;
  engine::Ref<ChestRewardPanel> rewardPanel;
  engine::Ref<framework::AnimatedButton> loseItBtn;
  std::vector<engine::Ref<ChestOpenableItem>> chests;
  std::vector<ItemTypeGrandPrizePair> typeToPrizePairs;
  engine::ActionList onUnlock;

  std::shared_ptr<UnlockChestScreenUIParameters> windowParameters;
  bool isRewardedAdsOfferPresented = false;
  int curentRewardIndex_ = 0;
  bool finished_ = false;
};

}  // namespace game
