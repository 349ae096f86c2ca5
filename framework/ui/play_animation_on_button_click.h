#pragma once
// Plays one animator state from its start whenever its object is clicked (the press feel of a button).
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "framework/animations/animator_hashes.h"

namespace framework {

class PlayAnimationOnButtonClick : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& data) override;

  engine::Animator* animator() const { return m_Animator.get(); }
  void SetAnimator(engine::Ref<engine::Animator> animator) { m_Animator = std::move(animator); }
  AnimatorPropertyHash& clickAnimationProperty() { return onClickAnimationProperty; }

  template <class V>
  void visit(V& v) {
    v("m_Animator", m_Animator);
    v("onClickAnimationProperty", onClickAnimationProperty);
  }

 protected:
  engine::Ref<engine::Animator> m_Animator;
  AnimatorPropertyHash onClickAnimationProperty;
};

}  // namespace framework
