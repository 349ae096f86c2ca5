/*
 * Compares the subclass's rule with whether the marker object is active and starts the matching
 * animation. Enabling applies the rule outright through SetInitialState, while RefreshMarkerState
 * acts only where rule and object differ. Hiding leaves the object active until
 * AlertMarketHidingAnimationCallback runs, so the animation can be seen.
 */
#include "game/ui/widgets/base_alert_marker_ui.h"

#include "engine/core/game_object.h"

namespace game {

const int BaseAlertMarkerUI::ShowingHash = engine::Animator::StringToHash("Showing");
const int BaseAlertMarkerUI::HidingHash = engine::Animator::StringToHash("Hiding");

void BaseAlertMarkerUI::OnEnable() {
  SetInitialState();
  // Play zeroes the waiting hash once it goes ahead, so a Showing just started by SetInitialState
  // is not played twice.
  if (animationHashToPlayOnEnable != 0) Play(animationHashToPlayOnEnable);
}

void BaseAlertMarkerUI::SetInitialState() {
  if (!alertMarker) return;
  if (!IsMarkerMustBeShowed()) {
    alertMarker->SetActive(false);
    return;
  }
  alertMarker->SetActive(true);
  Play(ShowingHash);
}

void BaseAlertMarkerUI::RefreshMarkerState() {
  if (!alertMarker) return;
  const bool mustShow = IsMarkerMustBeShowed();
  if (mustShow && !alertMarker->activeSelf()) {
    alertMarker->SetActive(true);
    Play(ShowingHash);
  } else if (!mustShow && alertMarker->activeSelf()) {
    Play(HidingHash);
  }
}

void BaseAlertMarkerUI::AlertMarketHidingAnimationCallback() {
  if (alertMarker) alertMarker->SetActive(false);
}

void BaseAlertMarkerUI::Play(int stateHash) {
  if (!gameObject().activeInHierarchy()) {
    // There is one slot: a later request replaces the one that was waiting.
    animationHashToPlayOnEnable = stateHash;
    return;
  }
  animationHashToPlayOnEnable = 0;
  if (!m_Animator) return;
  m_Animator->Play(stateHash, 0);
  m_Animator->Update(0.0f);
}

}  // namespace game
