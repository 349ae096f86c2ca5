#pragma once
// The car templates, built in code (the physics and render components are not template fields):
// "CarBody/<model>_T1".."_T3" for every car of the catalogue, "PlayerCar", and the opponent bodies
// "OpponentCars/Rookie", "OpponentCars/Racer", "OpponentCars/Pro" and the bosses
// "OpponentCars/Bosses/Boss_<name>". Every car's origin sits on the
// tyre contact plane, so that the start grid and the respawn place cars alike.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace game {

class CarActor;
class CarMovementParameters;

// The shape of one car model; its tiers share it and differ in look.
struct CarModelSpec {
  const char* name;
  float length;
  float width;
  float cabinHeight;
};

// The rig every racing car shares (the bounds, wheels and suspension the tuning is made for).
struct CarRigTuning {
  static constexpr float Mass = 1200.0f;
  static constexpr float Drag = 0.02f;
  static constexpr float AngularDrag = 1.5f;
  static constexpr float WheelRadius = 0.34f;
  static constexpr float SuspensionDistance = 0.3f;
  static constexpr float SuspensionSpring = 50000.0f;
  static constexpr float SuspensionDamper = 5000.0f;
  static constexpr float SuspensionTargetPosition = 0.5f;
  static constexpr float WheelFriction = 1.6f;
  static constexpr float WheelHalfTrack = 0.8f;
  static constexpr float FrontAxleZ = 1.35f;
  static constexpr float RearAxleZ = -1.35f;
  static constexpr float TargetPositionOffset = 8.0f;
  // Height of a wheel's suspension top above the contact plane with the car at rest.
  static float WheelMountHeight();
  static engine::Bounds CarBounds();
  static engine::Vector3 CenterOfMass() { return {0.0f, 0.35f, 0.1f}; }
};

// What a racing car template wears before any catalogue dresses it: a tyre model and a paint.
struct CarLook {
  const char* tire;  // a "CarTires/" template
  engine::Color paint;
};

// Driver of an opponent template: adds the car actor (the AI driver) to the template's root.
using CarDriverFactory = std::function<CarActor&(engine::GameObject& root)>;

// Registers the body and player templates. Calling again changes nothing.
void RegisterCarTemplates();
// Registers the opponent templates with the given driver.
void RegisterOpponentCarTemplates(CarDriverFactory addDriver);

// A racing car on `root`: body, look slots, four wheels (front steered, rear driven) with their
// tyre models moved by the wheels' visuals, effects; `car` is the root's car actor. The body is an
// instance of "CarBody/" + bodyName, painted with the look's paint; `carLabel` is the template of
// the label that floats over the car while it is active.
void BuildRacingCar(engine::GameObject& root, CarActor& car, const std::string& bodyName,
                    CarMovementParameters* movementParameters, const CarLook& carLook, const char* carLabel);

}  // namespace game
