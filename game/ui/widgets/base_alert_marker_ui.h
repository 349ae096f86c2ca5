#pragma once
// A "something new here" marker: shown with its "Showing" animation while its rule holds, hidden
// through "Hiding", whose end event switches the marker off. A play asked for while the marker's
// object is inactive waits for its next enable.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class BaseAlertMarkerUI : public engine::Component {
 public:
  static const int ShowingHash;
  static const int HidingHash;

  virtual void SetInitialState();
  virtual void RefreshMarkerState();
  virtual bool IsMarkerMustBeShowed() const = 0;
  void AlertMarketHidingAnimationCallback();

  template <class V>
  void visit(V& v) {
    v("alertMarker", alertMarker);
    v("m_Animator", m_Animator);
  }

 protected:
  void OnEnable() override;
  void Play(int stateHash);

  engine::Ref<engine::GameObject> alertMarker;
  engine::Ref<engine::Animator> m_Animator;
  int animationHashToPlayOnEnable = 0;
};

}  // namespace game
