#pragma once
// What the follow cameras read from the car they film, after its last physics step.
#include "engine/core/transform.h"
#include "game/race/cars/road_sample.h"

namespace game {

class ICameraFollowTarget {
 public:
  virtual ~ICameraFollowTarget() = default;
  virtual const engine::Transform& transform() const = 0;
  virtual float DistanceFromStart() const = 0;
  // Signed, metres, positive to the road's right.
  virtual float LateralOffset() const = 0;
  virtual bool IsRespawning() const = 0;
  virtual float SpeedInKmPerHour() const = 0;
  virtual const RoadSample& LastFrameRoadSample() const = 0;
};

}  // namespace game
