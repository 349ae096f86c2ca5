/*
 * Records the object's pose in the carrier's space at attachment and rebuilds the world pose from
 * it on each tick. Ticking lasts from OnBecomeAttached until the carrier is gone or the component
 * is disabled.
 */
#include "game/race/obstacles/attachable.h"

#include "engine/core/game_object.h"
#include "engine/math/matrix4x4.h"
#include "engine/physics/collider.h"
#include "framework/update/update_layer_extensions.h"
#include "sdk/haptics/haptics.h"

namespace game {

void Attachable::OnBecomeAttached(engine::Transform& carrier) {
  carrier_ = &carrier;
  localPosition_ = carrier.InverseTransformPoint(transform().position());
  relativeRotation_ = engine::Quaternion::Inverse(carrier.rotation()) * transform().rotation();
  carrierScale_ = carrier.localScale();
  if (engine::Collider* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  framework::AddToUpdate(*this, framework::EUpdateLayer::LateUpdate);
  if (useTaptickOnAttach) sdk::Haptics::Play(tapticImpactFeedback);
}

void Attachable::UpdateObject(float) {
  engine::Transform* carrier = carrier_.get();
  if (carrier == nullptr) {
    framework::RemoveFromUpdate(*this, framework::EUpdateLayer::LateUpdate);
    return;
  }
  // Uses the scale recorded at attachment, so a carrier that shrinks or grows later does not
  // change the object's distance from it.
  const engine::Matrix4x4 carried = engine::Matrix4x4::TRS(carrier->position(), carrier->rotation(), carrierScale_);
  transform().SetPositionAndRotation(carried.MultiplyPoint3x4(localPosition_), carrier->rotation() * relativeRotation_);
}

void Attachable::OnDisable() {
  // An object that was not attached, or has already lost its carrier, is not on the layer.
  if (IsRegistered()) framework::RemoveFromUpdate(*this, framework::EUpdateLayer::LateUpdate);
}

}  // namespace game
