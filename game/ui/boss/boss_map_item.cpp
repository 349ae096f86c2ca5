/*
 * Fills one entry of the boss list and plays its defeat and unlock effects. Each effect raises its
 * event, stores the caller's callback and schedules a finish method by name, which hands the
 * callback to Call. Playing an effect doesn't change the state; that is left to SetState.
 */
#include "game/ui/boss/boss_map_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils/object_extensions.h"

namespace game {

void BossMapItem::SetAvatar(const std::string& spriteName) {
  if (avatarImg) avatarImg->SetSpriteName(spriteName);
}

void BossMapItem::SetName(const std::string& name) {
  if (bossNameLabelUnlockedState) bossNameLabelUnlockedState->SetText(name);
  if (bossNameLabelLockedState) bossNameLabelLockedState->SetText(name);
}

// SetName gives both labels the same text, so reading one is enough. Without that label the name
// is empty, even if the locked one has text.
const std::string& BossMapItem::Name() const {
  static const std::string kNone;
  return bossNameLabelUnlockedState ? bossNameLabelUnlockedState->text() : kNone;
}

void BossMapItem::ShowCurrencyMode(bool show) { framework::SetObjectsActive(currencyObjs, show); }
void BossMapItem::ShowPremiumCurrencyMode(bool show) { framework::SetObjectsActive(premiumCurrencyObjs, show); }

void BossMapItem::SetReward(int reward) {
  if (rewardLabel) rewardLabel->SetText(std::to_string(reward));
}

void BossMapItem::SetPremiumReward(int reward) {
  if (premiumRewardLabel) premiumRewardLabel->SetText(std::to_string(reward));
}

// Each group of objects is active only in its own state. Only Defeated sets a width; the other
// states leave it as it was.
void BossMapItem::SetState(EState state) {
  state_ = state;
  framework::SetObjectsActive(defeatedObjs, state == EState::Defeated);
  framework::SetObjectsActive(lockedObjs, state == EState::Locked);
  framework::SetObjectsActive(currentObjs, state == EState::Current);
  if (state != EState::Defeated) return;
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, kDefeatedWidth);
}

// There is one slot per effect: playing it again before the end replaces the waiting callback.
void BossMapItem::PlayDefeat(std::function<void()> onFinish) {
  onDefeatEffect.Invoke();
  defeatFinishCallback = std::move(onFinish);
  Invoke("OnDefeatFinished", kEffectDuration);
}

void BossMapItem::PlayUnlock(std::function<void()> onFinish) {
  onUnlockEffect.Invoke();
  unlockFinishCallback = std::move(onFinish);
  Invoke("OnUnlockFinished", kEffectDuration);
}

// Empties the slot before calling, because the callback may play the same effect again and store a
// new one, which clearing afterwards would wipe. A moved-from std::function has no specified
// content, hence the explicit null; a second finish then calls nothing.
void BossMapItem::Call(std::function<void()>& callback) {
  std::function<void()> call = std::move(callback);
  callback = nullptr;
  if (call) call();
}

void BossMapItem::OnDefeatFinished() { Call(defeatFinishCallback); }
void BossMapItem::OnUnlockFinished() { Call(unlockFinishCallback); }

}  // namespace game
