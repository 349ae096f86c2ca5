/*
 * Gives pooled effects their shared behaviour: an inactive start, an optional sound, and following
 * a transform. Play stores the follow parameters that FollowTarget reads on later frames.
 */
#include "framework/vfx/base_vfx.h"

#include "engine/core/game_object.h"
#include "framework/sound/sound_manager.h"

namespace framework {

void BaseVFX::Init() { gameObject().SetActive(false); }

void BaseVFX::ApplyParameters(const std::shared_ptr<const VFXParameters>& parameters) {
  // The cast gives null for other parameter types, and the follow parameters already held then
  // stay.
  if (auto follow = std::dynamic_pointer_cast<const FollowTransformParameters>(parameters))
    followTransformParameters_ = std::move(follow);
}

void BaseVFX::Play(const std::shared_ptr<const VFXParameters>& parameters) {
  if (!soundOnPlay.empty())
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySoundByClipPath(soundOnPlay);
  if (parameters) ApplyParameters(parameters);
}

void BaseVFX::FollowTarget() {
  if (!followTransformParameters_) return;
  engine::Transform* followed = followTransformParameters_->transform.get();
  if (followed == nullptr) return;
  // The offset is in the followed transform's local space, so it turns with that transform.
  transform().SetPosition(followed->TransformPoint(followTransformParameters_->offset));
}

}  // namespace framework
