#pragma once
// Crash detection of one car, made by each CarActor::Setup. Called from every physics step, it
// evaluates at most once per rendered frame and advances its detectors by the game clock since the
// last evaluation. A detected crash stays latched until Reset (the car's respawn).
#include <array>
#include <memory>

#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "game/race/cars/car_crash_data.h"
#include "game/race/cars/car_crash_state_detectors.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CarActor;
class RoadSlicesMap;

class CarCrashEventDetector {
 public:
  // Neither the body nor the map is kept: the detectors read the car and the road frame it passes
  // (as the world-to-road matrix, the inverse of the road surface TRS).
  CarCrashEventDetector(CarActor& carActor, engine::Rigidbody* carRigidbody, const RoadSlicesMap* roadSlicesMap);

  bool Process(const engine::Vector3& roadNormal, const engine::Matrix4x4& roadSurfaceTRSMatrixInverse, float roadWidth);
  void Reset();
  // Reset, then reports nothing more: for a car that would refuse the respawn (a finished bot),
  // whose latched crash would otherwise be raised again every step. A new set-up makes a new one.
  void Silence();
  bool IsSilenced() const { return isSilenced; }

  bool IsCarCrashed() const { return isCarCrashed; }
  // Of the detector behind the crash: among those whose condition holds, the one that began at the
  // smallest distance (the earlier in order on a tie). A car that left the road and then turned
  // over reports OffTrack where it left the road.
  CarCrashData LastCarCrashData() const;
  float CrashPointDistanceFromStart() const;
  engine::Vector3 CrashPointPosition() const;

  const CarCrashStateDetectorBase& Detector(int index) const { return *carCrashStateDetectors[static_cast<size_t>(index)]; }

 private:
  const CarCrashStateDetectorBase* SelectedDetector() const;

  std::array<std::unique_ptr<CarCrashStateDetectorBase>, 3> carCrashStateDetectors;
  bool isCarCrashed = false;
  bool isSilenced = false;
  int lastCheckFrame = 0;
  double lastUpdateTime = 0.0;
};

}  // namespace game
