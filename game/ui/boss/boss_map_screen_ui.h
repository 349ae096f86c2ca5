#pragma once
// The boss ladder after a won boss race: up to three beaten bosses below the one just beaten, then
// the bosses to come (the list repeats). Once shown it plays the beaten boss's defeat, scrolls to
// the next one, plays its unlock and reports the end; it has no button.
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "framework/timers/base_timer.h"
#include "game/ui/boss/boss_map_list.h"
#include "game/ui/boss_map_screen_ui_parameters.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class BossMapScreenUI : public UIAnimatedWindowBase {
 public:
  static constexpr int CountOfItemsToSpawnBefore = 4;
  static constexpr int CountOfItemsToSpawnAfter = 4;
  static constexpr float kFirstScrollDuration = 0.001f;

  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;
  void ShowedCallback() override;

  // With T bosses passed and M the last boss index. Past the formula's reach (long careers) the
  // range still ends on the boss after the one just beaten.
  static void CalculateBossIndexesForUIView(int totalPassed, int maxBossIndex, int& minIndex, int& maxIndex,
                                            int& currentlyDefeatedBossIndexInUIList);
  static int GetBossIndexFromRelativeToCurrentIndex(int index, int maxBossIndex);

  int CurrentlyDefeatedBossIndexInUIList() const { return currentlyDefeatedBossIndexInUIList; }
  BossMapList* List() const { return bossList.get(); }

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("afterShowedDelay", afterShowedDelay);
    v("afterDefeatAnimDelay", afterDefeatAnimDelay);
    v("scrollToNewDuration", scrollToNewDuration);
    v("afterScrollToNewDelay", afterScrollToNewDelay);
    v("afterUnlockNewDelay", afterUnlockNewDelay);
    v("bossList", bossList);
  }

 protected:
  void OnDestroy() override;

 private:
  void PlayDefeat();
  void OnDefeatAnimFinished();
  void ScrollToNext();
  void OnScrollToNextFinished();
  void PlayUnlock();
  void OnUnlockAnimFinished();
  void Finish();
  void After(float delay, void (BossMapScreenUI::*step)());
  std::function<void()> Then(void (BossMapScreenUI::*step)());
  BossMapItem* ItemAt(int index) const;

  float afterShowedDelay = 1.0f;
  float afterDefeatAnimDelay = 0.0f;
  float scrollToNewDuration = 0.25f;
  float afterScrollToNewDelay = 0.0f;
  float afterUnlockNewDelay = 0.0f;
  engine::Ref<BossMapList> bossList;
  std::shared_ptr<BossMapScreenUIParameters> windowPrameters;
  int currentlyDefeatedBossIndexInUIList = 0;
  // Positions in the list of the boss just beaten and of the next one; -1 when a boss without a
  // catalogue entry left it out.
  int defeatedItemIndex_ = -1;
  int nextItemIndex_ = -1;
  bool finished_ = false;
  std::shared_ptr<framework::BaseTimer> pendingStep_;
};

}  // namespace game
