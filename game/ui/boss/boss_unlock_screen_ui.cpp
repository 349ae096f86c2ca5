/*
 * Fills the boss-unlocked window from its parameters and answers the caller once when it is
 * dismissed. InitInternal ties the continue button to Finish, and Close() leads to the same
 * method. ApplyWindowParameters resets finished_, so it has to run before each new showing.
 */
#include "game/ui/boss/boss_unlock_screen_ui.h"

#include <string>

#include "engine/core/game_object.h"

namespace game {

void BossUnlockScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (continueBtn) continueBtn->Clicked.Subscribe({this, &BossUnlockScreenUI::Finish});
}

void BossUnlockScreenUI::OnDestroy() {
  if (continueBtn) continueBtn->Clicked.Unsubscribe({this, &BossUnlockScreenUI::Finish});
  UIAnimatedWindowBase::OnDestroy();
}

void BossUnlockScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  UIAnimatedWindowBase::ApplyWindowParameters(parameters);
  windowParameters = std::dynamic_pointer_cast<BossUnlockScreenUIParameters>(parameters);
  finished_ = false;
  // Missing parameters, or ones of another type, fall back to these defaults: both rewards read 0
  // and their groups are hidden.
  const BossUnlockScreenUIParameters none;
  const BossUnlockScreenUIParameters& p = windowParameters ? *windowParameters : none;
  // Without a boss the pictures and name keep what they had before.
  if (p.boss != nullptr) {
    if (avatarImg) avatarImg->SetSpriteName(std::string(BossParameters::SpriteName(p.boss->Avatar)));
    if (carImg) carImg->SetSpriteName(std::string(BossParameters::SpriteName(p.boss->CarPreview)));
    if (bossName) bossName->SetText(p.boss->Name);
  }
  if (rewardTxt) rewardTxt->SetText(std::to_string(p.rewardAmount));
  if (premiumRewardTxt) premiumRewardTxt->SetText(std::to_string(p.premiumRewardAmount));
  if (rewardGroup) rewardGroup->gameObject().SetActive(p.rewardAmount > 0);
  if (premiumRewardGroup) premiumRewardGroup->gameObject().SetActive(p.premiumRewardAmount > 0);
}

void BossUnlockScreenUI::Finish() {
  // The button and the panel's advert may both ask: one answer per showing.
  if (finished_) return;
  finished_ = true;
  // The local copy keeps the parameters alive and unchanged even if Hide() or onFinish leads to
  // new ones being applied to this window.
  const std::shared_ptr<BossUnlockScreenUIParameters> parameters = windowParameters;
  // Hidden before the callback, so whatever onFinish opens comes after this window has been told
  // to go.
  Hide();
  if (parameters && parameters->onFinish) parameters->onFinish();
}

}  // namespace game
