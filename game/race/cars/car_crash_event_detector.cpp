/*
 * Runs the three crash conditions of a car on one shared clock and latches the first that has
 * lasted long enough. Process feeds them the time since the previous evaluation; once it has
 * returned true, the query methods pick the detector to report from. Reset clears the detectors,
 * the clock and the latch together.
 */
#include "game/race/cars/car_crash_event_detector.h"

#include "engine/core/time.h"

namespace game {

CarCrashEventDetector::CarCrashEventDetector(CarActor& carActor, engine::Rigidbody*, const RoadSlicesMap*)
    : carCrashStateDetectors{std::make_unique<CarOffTrackStateDetector>(carActor),
                             std::make_unique<CarUpsideDownStateDetector>(carActor),
                             std::make_unique<CarStuckStateDetector>(carActor)} {}

bool CarCrashEventDetector::Process(const engine::Vector3& roadNormal, const engine::Matrix4x4& roadSurfaceTRSMatrixInverse,
                                    float roadWidth) {
  if (isSilenced) return false;
  if (isCarCrashed) return true;
  const int frame = engine::Time::frameCount();
  // A second physics step in the same frame leaves here, so the detectors' timers don't count that
  // frame twice.
  if (lastCheckFrame == frame) return false;
  const double now = engine::Time::time();
  // Frame 0 marks a fresh start: the first evaluation passes a delta of 0 instead of the time
  // since construction.
  if (lastCheckFrame == 0) lastUpdateTime = now;
  const float timeDelta = static_cast<float>(now - lastUpdateTime);
  for (const auto& detector : carCrashStateDetectors) {
    if (detector->Process(roadNormal, roadSurfaceTRSMatrixInverse, roadWidth, timeDelta)) {
      isCarCrashed = true;
      return true;
    }
  }
  lastUpdateTime = now;
  lastCheckFrame = frame;
  return false;
}

void CarCrashEventDetector::Reset() {
  for (const auto& detector : carCrashStateDetectors) detector->Reset();
  lastCheckFrame = 0;
  lastUpdateTime = engine::Time::time();
  isCarCrashed = false;
}

void CarCrashEventDetector::Silence() {
  Reset();
  // Reset does not clear this flag, so later resets keep the detector quiet.
  isSilenced = true;
}

const CarCrashStateDetectorBase* CarCrashEventDetector::SelectedDetector() const {
  if (!isCarCrashed) return nullptr;
  const CarCrashStateDetectorBase* selected = nullptr;
  for (const auto& detector : carCrashStateDetectors) {
    if (!detector->IsCrashDetected()) continue;
    // Earliest start wins, not the timer that ran out first: off track since 120 and turned over
    // since 125 reports 120, even if the second fired.
    if (selected == nullptr || detector->CrashEventDistanceFromStart() < selected->CrashEventDistanceFromStart())
      selected = detector.get();
  }
  return selected;
}

CarCrashData CarCrashEventDetector::LastCarCrashData() const {
  const CarCrashStateDetectorBase* detector = SelectedDetector();
  if (detector == nullptr) return {};
  return {detector->CrashEventPosition(), detector->CrashEventDistanceFromStart(), detector->CrashReason()};
}

float CarCrashEventDetector::CrashPointDistanceFromStart() const {
  const CarCrashStateDetectorBase* detector = SelectedDetector();
  return detector != nullptr ? detector->CrashEventDistanceFromStart() : 0.0f;
}

engine::Vector3 CarCrashEventDetector::CrashPointPosition() const {
  const CarCrashStateDetectorBase* detector = SelectedDetector();
  return detector != nullptr ? detector->CrashEventPosition() : engine::Vector3::zero;
}

}  // namespace game
