#include "sdk/vehicle_visuals/wheel_visual.h"

#include "engine/resources/template_fields.h"

namespace sdk {
namespace {

// Puts a model at a world pose. Under a parent chain of unit scale (a car's) the parent's world
// frame is a rotation and a translation, so the local pose comes from the opposite rotation instead
// of a full inverse of the parent's matrix, which this did for every wheel every frame.
void PlaceAtWorldPose(engine::Transform& model, const engine::Vector3& position, const engine::Quaternion& rotation) {
  const engine::Transform* parent = model.parent();
  if (parent == nullptr || parent->lossyScale() != engine::Vector3::one) {
    model.SetPositionAndRotation(position, rotation);
    return;
  }
  const engine::Quaternion back = engine::Quaternion::Inverse(parent->rotation());
  model.SetLocalPositionAndRotation(back * (position - parent->position()), back * rotation);
}

}  // namespace

void WheelVisual::OnCreate() {
  if (!wheelCollider) wheelCollider = GetComponent<engine::WheelCollider>();
}

void WheelVisual::LateUpdate() {
  engine::WheelCollider* wheel = wheelCollider.get();
  engine::Transform* model = wheelModel.get();
  if (wheel == nullptr || model == nullptr) return;
  engine::Vector3 position;
  engine::Quaternion rotation;
  wheel->GetWorldPose(position, rotation);
  PlaceAtWorldPose(*model, position, rotation);
}

void RegisterVehicleVisualComponents() { engine::RegisterTemplateComponent<WheelVisual>("WheelVisual"); }

}  // namespace sdk
