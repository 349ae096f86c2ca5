#pragma once
// A race car as what the follow cameras film. A destroyed car throws on the next read.
#include "engine/core/object.h"
#include "game/flow/camera/camera_follow_target.h"
#include "game/race/cars/car_actor.h"

namespace game {

class CarCameraTarget final : public ICameraFollowTarget {
 public:
  explicit CarCameraTarget(CarActor& car) : car(&car) {}

  const engine::Transform& transform() const override { return car->transform(); }
  float DistanceFromStart() const override { return car->DistanceFromStart(); }
  float LateralOffset() const override { return car->LateralOffset(); }
  bool IsRespawning() const override { return car->IsRespawning(); }
  float SpeedInKmPerHour() const override { return car->SpeedInKmPerHour(); }
  const RoadSample& LastFrameRoadSample() const override { return car->LastFrameRoadSample(); }

 private:
  engine::Ref<CarActor> car;
};

}  // namespace game
