/*
 * Offers a reward for watching an advert. A click switches to the loading look and asks the ads
 * controller about the placement given to Init. If an advert is available, its callback ends the
 * loading look and reports the outcome to the owner; if not, a note appears by the button.
 */
#include "game/ui/widgets/rewarded_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "game/progression/ads/ads_controller.h"

namespace game {

// Call this before the first click: it sets both the placement asked for and who hears the result.
void RewardedButton::Init(EAdPlacementType adPlacement, RewardCallback rewardCallback) {
  place_ = adPlacement;
  onRewardCallback = std::move(rewardCallback);
}

void RewardedButton::SetLoading(bool loading) {
  for (const auto& object : loadingActiveObjs)
    if (object) object->gameObject().SetActive(loading);
  for (const auto& object : loadingInactiveObjs)
    if (object) object->gameObject().SetActive(!loading);
}

void RewardedButton::OnClick() {
  AnimatedButton::OnClick();
  SetLoading(true);
  const AdsController& ads = AdsController::Instance();
  if (!ads.IsRewardedAvailable(place_)) {
    ShowNotAvailableNote();
    return;
  }
  // The advert closes on a later frame: a button gone by then calls nothing.
  engine::Ref<RewardedButton> self = this;
  ads.ShowRewarded(place_, [self](bool watched) {
    if (!self) return;
    self->SetLoading(false);
    // The owner is called for an unwatched advert too, so it must check the flag before paying.
    if (self->onRewardCallback) self->onRewardCallback(watched);
  });
}

void RewardedButton::ShowNotAvailableNote() {
  if (!noMoneyTemplate_ && !noMoneyPrefab.empty() && engine::ResourceStore::Exists()) {
    // A failed load leaves the template empty, so the next such click tries again and logs again.
    noMoneyTemplate_ = engine::ResourceStore::Current().Load<engine::Template>(noMoneyPrefab);
    if (!noMoneyTemplate_) engine::Log::Error(engine::Format("[RewardedButton] No note template at \"{0}\"", noMoneyPrefab));
  }
  if (!noMoneyTemplate_) return;
  // The note becomes a sibling of the button, so both anchored positions are measured within the
  // same parent.
  engine::Transform* parent = transform().parent();
  engine::GameObject* note = noMoneyTemplate_->Instantiate(parent);
  auto* noteRect = note->GetComponent<engine::RectTransform>();
  auto* ownRect = GetComponent<engine::RectTransform>();
  // The note's authored position serves as an offset: a button at (100, -40) and a note at (0, 60)
  // put the note at (100, 20).
  if (noteRect != nullptr && ownRect != nullptr)
    noteRect->SetAnchoredPosition(ownRect->anchoredPosition() + noteRect->anchoredPosition());
  else
    note->transform().SetPosition(transform().position() + note->transform().localPosition());
}

}  // namespace game
