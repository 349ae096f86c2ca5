#pragma once
// A copy of a set-piece template that a level's pool made (SetPiecePools): a cannon's shot, a
// dropped crate. Taking a body out of the physics world and putting it back allocates, so a copy
// in the pool keeps its object and its physics: its bodies wait kinematic far below the level and
// everything else on it is switched off. It is free while parked. The level's parts that go
// mid-race (rockets, the ice block, debris) carry it too and are parked for good rather than
// destroyed; what the level shows later (a thrown drum) starts parked and is shown in place. It
// stands after the components that build its bodies.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "framework/pools/pool_object.h"

namespace game {

class PooledSetPiece final : public engine::Component, public framework::IPoolObject {
 public:
  // Below any road, each copy in a place of its own along a row: parked bodies are kinematic, but a
  // pair made while one was dynamic, or with a trigger, would otherwise keep testing two copies
  // buried in each other every step. The place is taken when the copy is made, under the parent
  // it has then: the parts that leave their parent mid-race (rockets, debris, the ice block) and
  // the copies whose siblings leave keep theirs, rather than all meeting under the level's origin.
  static constexpr engine::Vector3 kParkingDrop{0.0f, -1000.0f, 0.0f};
  static constexpr float kParkingSpacing = 25.0f;  // m, wider than any set piece

  // Parked from the level's load until shown (ShowSetPieceObject).
  bool startParked = false;

  // Called once by the pool: parks the new copy.
  void Init() override { Park(); }
  bool CanBeUsed() const override { return isParked; }

  // Out of the pool at a pose, at rest, its parts switched on again.
  void Unpark(const engine::Vector3& position, const engine::Quaternion& rotation);
  // Back into the pool `delay` s from now (at once for 0); the last call's delay counts.
  void Retire(float delay);
  // Registered by name for the delayed call.
  void Park();
  // Out of the pool where the level placed it, with its body's starting speed, and so are the
  // parts below it that started parked.
  void Show();

  template <class V>
  void visit(V& v) {
    v("startParked", startParked);
  }

 protected:
  // Notes what it switches and which bodies it parks.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // This object and those below it, but for the parts that park themselves.
  void Gather(engine::GameObject& object);
  // The object and its bodies at a pose, not moving.
  void PlaceAtRest(const engine::Vector3& position, const engine::Quaternion& rotation);
  // Under the parent, along the row by the copy's place among its siblings.
  engine::Vector3 ParkingSpot() const;

  struct Body {
    engine::Ref<engine::Rigidbody> rigidbody;
    bool isKinematic;
  };
  void ShowParkedBelow(engine::GameObject& object);

  std::vector<engine::Ref<engine::Component>> parts;
  engine::Vector3 homePosition;  // in the parent's space, as the level placed it
  engine::Quaternion homeRotation;
  std::vector<Body> bodies;
  engine::Vector3 parkingSpot;  // taken when the copy was made
  bool hasParkingSpot = false;
  bool isParked = false;
};

// Parks `object` in its pool when a set-piece pool made it, else destroys it; `delay` s from now.
void RetireSetPieceObject(engine::GameObject& object, float delay = 0.0f);
// Shows a parked `object` where the level placed it, else switches it on.
void ShowSetPieceObject(engine::GameObject& object);

}  // namespace game
