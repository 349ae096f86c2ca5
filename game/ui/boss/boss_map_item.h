/*
 * Keeps the scene references, state and callbacks of one ladder row. A visitor binds the
 * references by name through visit(), the setters supply what to show, and SetState picks the
 * look. PlayDefeat and PlayUnlock each take a callback for the moment their effect is over, so the
 * owner can chain the next step.
 */
#pragma once
// One boss on the ladder: avatar, name, rewards and a look per state (beaten, locked, the next to
// race). The defeat and unlock plays run the template's effect actions and report back 0.5 s later.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/action_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace game {

class BossMapItem : public engine::Component {
 public:
  enum class EState { Defeated = 0, Locked = 1, Current = 2 };
  static constexpr float kDefeatedWidth = 420.0f;
  static constexpr float kEffectDuration = 0.5f;

  void SetAvatar(const std::string& spriteName);
  void SetName(const std::string& name);
  void ShowCurrencyMode(bool show);
  void ShowPremiumCurrencyMode(bool show);
  void SetReward(int reward);
  void SetPremiumReward(int reward);
  void SetState(EState state);
  void PlayDefeat(std::function<void()> onFinish);
  void PlayUnlock(std::function<void()> onFinish);

  // Reached by name through the delayed call.
  void OnDefeatFinished();
  // Called by name, so renaming it means changing the delayed call's string as well; the same goes
  // for OnDefeatFinished.
  void OnUnlockFinished();

  engine::Image* avatar() const { return avatarImg.get(); }
  const std::string& Name() const;
  EState State() const { return state_; }

  // The strings are the keys the visitor sees, separate from the C++ names: a member can be
  // renamed freely as long as its key stays.
  template <class V>
  void visit(V& v) {
    v("avatarImg", avatarImg);
    v("bossNameLabelUnlockedState", bossNameLabelUnlockedState);
    v("bossNameLabelLockedState", bossNameLabelLockedState);
    v("rewardLabel", rewardLabel);
    v("premiumRewardLabel", premiumRewardLabel);
    v("defeatedObjs", defeatedObjs);
    v("lockedObjs", lockedObjs);
    v("currentObjs", currentObjs);
    v("currencyObjs", currencyObjs);
    v("premiumCurrencyObjs", premiumCurrencyObjs);
    v("onUnlockEffect", onUnlockEffect);
    v("onDefeatEffect", onDefeatEffect);
  }

 private:
  // Takes the callback by non-const reference, so it can alter the stored member itself and not
  // just a copy.
  static void Call(std::function<void()>& callback);

  engine::Ref<engine::Image> avatarImg;
  engine::Ref<engine::TextLabel> bossNameLabelUnlockedState;
  engine::Ref<engine::TextLabel> bossNameLabelLockedState;
  engine::Ref<engine::TextLabel> rewardLabel;
  engine::Ref<engine::TextLabel> premiumRewardLabel;
  std::vector<engine::Ref<engine::GameObject>> defeatedObjs;
  std::vector<engine::Ref<engine::GameObject>> lockedObjs;
  std::vector<engine::Ref<engine::GameObject>> currentObjs;
  // The two currency groups depend on the rewards, not on the state, so they are apart from the
  // three groups above.
  std::vector<engine::Ref<engine::GameObject>> currencyObjs;
  std::vector<engine::Ref<engine::GameObject>> premiumCurrencyObjs;
  engine::ActionList onUnlockEffect;
  engine::ActionList onDefeatEffect;
  // Unlock and defeat have a slot each, so a waiting callback of one play is not overwritten by
  // the other.
  std::function<void()> unlockFinishCallback;
  std::function<void()> defeatFinishCallback;
  EState state_ = EState::Locked;
};

}  // namespace game
