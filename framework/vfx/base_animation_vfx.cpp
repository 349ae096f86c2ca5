/*
 * Starts an animator-driven effect by activating its object and playing the chosen state by hash.
 */
#include "framework/vfx/base_animation_vfx.h"

#include "engine/core/game_object.h"

namespace framework {

void BaseAnimationVFX::Play(const std::shared_ptr<const VFXParameters>& parameters) {
  BaseVFX::Play(parameters);
  gameObject().SetActive(true);
  engine::Animator* animator = m_Animator.get();
  if (animator == nullptr || animationToPlay.empty()) return;
  // Hashes again only when the name differs from the last one hashed, so animationToPlay may
  // change between plays.
  if (hashedName_ != animationToPlay) {
    hashedName_ = animationToPlay;
    animationHash_ = engine::Animator::StringToHash(animationToPlay);
  }
  animator->Play(animationHash_);
}

}  // namespace framework
