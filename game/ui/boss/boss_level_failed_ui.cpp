/*
 * Puts an advert between the cancel button and the shared Cancel: giving up goes through only when
 * the advert was watched, and otherwise the window stays as it is.
 */
#include "game/ui/boss/boss_level_failed_ui.h"

#include "game/data/the.h"

namespace game {

void BossLevelFailedUI::InitInternal() {
  BossLevelFailedWindow::InitInternal();
  engine::Ref<BossLevelFailedUI> self = this;
  if (cancelBtn)
    cancelBtn->Init(EAdPlacementType::BossSkip, [self](bool watched) {
      if (self && watched) self->Cancel();
    });
}

void BossLevelFailedUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  // Reset with each record, so a repeated ShowedCallback for the same record doesn't raise the
  // offer event twice.
  isAdOfferWasPresented = false;
  BossLevelFailedWindow::ApplyWindowParameters(parameters);
}

void BossLevelFailedUI::ShowedCallback() {
  BossLevelFailedWindow::ShowedCallback();
  if (isAdOfferWasPresented) return;
  isAdOfferWasPresented = true;
  The::EventManager().RewardedAdOfferPresented.Invoke(EAdPlacementType::BossSkip);
}

}  // namespace game
