/*
 * Uses the game object's active flag as the busy state of a pooled effect: Play sets it, Stop
 * clears it and CanBeUsed reads it. The animation's end event leads to Stop, which frees the
 * instance.
 */
#pragma once
// An effect played by an animator state; the clip's end event ("OnAnimationCompletedAnimatorCallback")
// frees it.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "framework/vfx/base_vfx.h"

namespace framework {

class BaseAnimationVFX : public BaseVFX {
 public:
  engine::Ref<engine::Animator> m_Animator;
  std::string animationToPlay;

  bool CanBeUsed() const override { return !gameObject().activeSelf(); }
  void Play(const std::shared_ptr<const VFXParameters>& parameters) override;
  void Stop() override { gameObject().SetActive(false); }
  void OnAnimationCompletedAnimatorCallback() { Stop(); }

  template <class V>
  void visit(V& v) {
    BaseVFX::visit(v);
    v("m_Animator", m_Animator);
    v("animationToPlay", animationToPlay);
  }

 private:
  int animationHash_ = 0;
  // The name animationHash_ was made from; it must change together with that hash.
  std::string hashedName_;
};

}  // namespace framework
