#pragma once
// A label that floats over a car: each frame it faces the camera plane and stands at `Offset` in
// the car's local space. Bound and unbound by the car's CarHUDSpawner.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CarActor;

class CarHUDBase : public engine::Component {
 public:
  CarActor* TargetCar() const { return targetCar_.get(); }
  engine::GameObject* ViewHolder() const { return ViewHolder_.get(); }
  const engine::Vector3& Offset() const { return Offset_; }

  // TargetCar = car, lookCam = the main camera, then OnBind.
  void BindToCar(CarActor* car);
  // OnUnbind of the bound car, then no camera and no car.
  void Unbind();

  virtual void OnBind(CarActor* /*car*/) {}
  virtual void OnUnbind(CarActor* /*car*/) {}

  template <class V>
  void visit(V& v) {
    v("Offset", Offset_);
    v("ViewHolder", ViewHolder_);
  }

 protected:
  // The follow step: after the cars moved this frame.
  void LateUpdate() override;

 private:
  engine::Vector3 Offset_{0.0f, 1.0f, 0.0f};
  engine::Ref<engine::GameObject> ViewHolder_;
  engine::Ref<CarActor> targetCar_;
  engine::Ref<engine::Camera> lookCam;
};

}  // namespace game
