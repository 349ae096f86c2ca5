#include "sdk/vehicle_visuals/wheel_visual.h"

#include "engine/resources/template_fields.h"

namespace sdk {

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
  model->SetPositionAndRotation(position, rotation);
}

void RegisterVehicleVisualComponents() { engine::RegisterTemplateComponent<WheelVisual>("WheelVisual"); }

}  // namespace sdk
