#pragma once
// Dresses a car from catalogue data: the body of its tier, a skin colour, four tyres and a neon.
// On a racing car a new body is wired into the car's physics, triggers and obstacle bounds; a
// preview car (visualOnly) keeps only the look of its pieces.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "game/data/catalogues/car_cosmetics.h"
#include "game/data/catalogues/car_tier.h"

namespace game {

class CarNeonHandler;
class ParticlesHandlerByCarSpeed;
class TrailLifetimeByCarSpeed;

class CarVisualConfigurator : public engine::Component {
 public:
  bool visualOnly = false;
  engine::Ref<TrailLifetimeByCarSpeed> trailHandler;
  engine::Ref<ParticlesHandlerByCarSpeed> particlesHandler;
  engine::Ref<CarNeonHandler> carNeonHandler;
  // The pieces in place now; each is replaced where it stands.
  engine::Ref<engine::GameObject> carBody;
  engine::Ref<engine::GameObject> tireForwardLeft;
  engine::Ref<engine::GameObject> tireForwardRight;
  engine::Ref<engine::GameObject> tireBackLeft;
  engine::Ref<engine::GameObject> tireBackRight;
  engine::Ref<engine::GameObject> currentNeon;

  // The body becomes an instance of the tier's body template. A missing template keeps the old
  // body (logged).
  void SetCar(const CarTier& car);
  // Puts the skin into the paint slots (the tier's BaseMaterialIndices) of every level-of-detail
  // renderer of the body.
  void ApplySkin(const CarSkin& skin);
  // Front left, front right, rear left, rear right; on a racing car each wheel's visual then moves
  // the new tyre.
  void ApplyTire(const CarTire& tire);
  void ApplyNeon(const CarNeon& neon);
  void SetVisualOnlyState(bool visualOnlyEnabled) { visualOnly = visualOnlyEnabled; }
  // Gives the paint slots of every level-of-detail renderer of `body` (a CarBody) a copy of their
  // material with `_Color` = `paint`; a body template's own colour goes through here too.
  static void PaintBody(engine::GameObject& body, const std::vector<int>& paintSlots, const engine::Color& paint);

  const CarTier& currentCarDef() const { return currentCarDef_; }

  template <class V>
  void visit(V& v) {
    v("visualOnly", visualOnly);
    v("trailHandler", trailHandler);
    v("particlesHandler", particlesHandler);
    v("carNeonHandler", carNeonHandler);
    v("carBody", carBody);
    v("tireForwardLeft", tireForwardLeft);
    v("tireForwardRight", tireForwardRight);
    v("tireBackLeft", tireBackLeft);
    v("tireBackRight", tireBackRight);
    v("currentNeon", currentNeon);
  }

 protected:
  void OnDestroy() override;

 private:
  // Keeps only the look of a preview body.
  static void StripToLook(engine::GameObject& body);
  void StartBodySetUp(engine::GameObject& body);

  CarTier currentCarDef_;
  engine::RoutineHandle setUpRoutine_;
};

}  // namespace game
