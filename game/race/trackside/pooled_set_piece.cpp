/*
 * Lets a set piece be reused by parking it out of the way instead of destroying it. OnCreate
 * records its parts, its bodies' kinematic flags and its home pose; Park switches the parts off
 * and freezes the bodies; Unpark restores them at a given pose, and Show does so at the home pose.
 * Retire parks now or later. The two free functions also take objects without a PooledSetPiece,
 * falling back to SetActive and Destroy.
 */
#include "game/race/trackside/pooled_set_piece.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/race/trackside/set_piece_body.h"
#include "game/race/trackside/set_piece_pools.h"

namespace game {
namespace {

bool IsPhysics(const engine::Component& component) {
  return dynamic_cast<const engine::Rigidbody*>(&component) != nullptr ||
         dynamic_cast<const engine::Collider*>(&component) != nullptr;
}

}  // namespace

void PooledSetPiece::OnCreate() {
  Gather(gameObject());
  // Read before Park below moves the object away; Show needs this pose.
  homePosition = transform().localPosition();
  homeRotation = transform().localRotation();
  parkingSpot = ParkingSpot();
  hasParkingSpot = true;
  if (startParked) Park();
}

void PooledSetPiece::Gather(engine::GameObject& object) {
  for (const auto& owned : object.components()) {
    engine::Component* component = owned.get();
    if (component == this || component->destroyed() || dynamic_cast<engine::Transform*>(component) != nullptr) continue;
    // The flag is saved because Park makes the bodies kinematic.
    if (auto* body = dynamic_cast<engine::Rigidbody*>(component)) bodies.push_back({body, body->isKinematic()});
    // Bodies and colliders stay out of parts, so Park leaves them enabled and moves them away
    // instead.
    if (!IsPhysics(*component)) parts.emplace_back(component);
  }
  for (engine::Transform* child : object.transform().children()) {
    engine::GameObject& below = child->gameObject();
    // A part that parks itself goes on its own time.
    if (below.GetComponent<PooledSetPiece>() == nullptr) Gather(below);
  }
}

void PooledSetPiece::PlaceAtRest(const engine::Vector3& position, const engine::Quaternion& rotation) {
  transform().SetPositionAndRotation(position, rotation);
  for (const Body& body : bodies) {
    if (body.rigidbody == nullptr) continue;
    engine::Rigidbody& rigidbody = *body.rigidbody;
    // The body's own pose is set from the transform too, so physics does not carry on from the old
    // place.
    rigidbody.SetPosition(rigidbody.transform().position());
    rigidbody.SetRotation(rigidbody.transform().rotation());
    rigidbody.SetVelocity(engine::Vector3::zero);
    rigidbody.SetAngularVelocity(engine::Vector3::zero);
  }
}

void PooledSetPiece::Park() {
  CancelInvoke("Park");
  for (const engine::Ref<engine::Component>& part : parts) {
    if (part == nullptr) continue;
    // A call it had pending belongs to the copy's last run.
    part->CancelInvoke();
    part->SetEnabled(false);
  }
  for (const Body& body : bodies) {
    if (body.rigidbody == nullptr) continue;
    body.rigidbody->SetIsKinematic(true);
  }
  PlaceAtRest(hasParkingSpot ? parkingSpot : ParkingSpot(), engine::Quaternion::identity);
  isParked = true;
}

engine::Vector3 PooledSetPiece::ParkingSpot() const {
  const engine::Transform* parent = transform().parent();
  // Sibling index 3 lies three spacings along x, which keeps parked siblings apart.
  const engine::Vector3 row{kParkingSpacing * static_cast<float>(transform().GetSiblingIndex()), 0.0f, 0.0f};
  return (parent != nullptr ? parent->position() : engine::Vector3::zero) + kParkingDrop + row;
}

void PooledSetPiece::Unpark(const engine::Vector3& position, const engine::Quaternion& rotation) {
  CancelInvoke("Park");
  // Placed before the parts are enabled, so they start at the new pose, not the parking spot.
  PlaceAtRest(position, rotation);
  for (const Body& body : bodies)
    if (body.rigidbody != nullptr) body.rigidbody->SetIsKinematic(body.isKinematic);
  for (const engine::Ref<engine::Component>& part : parts)
    if (part != nullptr) part->SetEnabled(true);
  isParked = false;
}

void PooledSetPiece::Show() {
  if (!isParked) return;
  const engine::Transform* parent = transform().parent();
  Unpark(parent != nullptr ? parent->TransformPoint(homePosition) : homePosition,
         parent != nullptr ? parent->rotation() * homeRotation : homeRotation);
  // Set after Unpark, which zeroes the velocities.
  if (const auto* built = GetComponent<SetPieceBody>())
    if (auto* body = GetComponent<engine::Rigidbody>(); body != nullptr && !body->isKinematic())
      body->SetVelocity(built->shape.StartVelocity(transform()));
  ShowParkedBelow(gameObject());
}

void PooledSetPiece::ShowParkedBelow(engine::GameObject& object) {
  for (engine::Transform* child : object.transform().children()) {
    // Show handles the pieces below this one, so the walk does not go into it; one that did not
    // start parked is left as it is.
    if (auto* below = child->gameObject().GetComponent<PooledSetPiece>()) {
      if (below->startParked) below->Show();
      continue;
    }
    ShowParkedBelow(child->gameObject());
  }
}

void PooledSetPiece::Retire(float delay) {
  if (isParked) return;
  // The latest call wins: Retire(3) followed a second later by Retire(1) parks at 2 s, not 3.
  CancelInvoke("Park");
  if (delay > 0.0f) {
    Invoke("Park", delay);
  } else {
    Park();
  }
}

void PooledSetPiece::OnDestroy() { SetPiecePools::ForgetDestroyed(); }

void ShowSetPieceObject(engine::GameObject& object) {
  // A piece that cannot be used is handled like a plain object.
  if (auto* pooled = object.GetComponent<PooledSetPiece>(); pooled != nullptr && pooled->CanBeUsed()) {
    pooled->Show();
    return;
  }
  object.SetActive(true);
}

void RetireSetPieceObject(engine::GameObject& object, float delay) {
  if (auto* pooled = object.GetComponent<PooledSetPiece>()) {
    pooled->Retire(delay);
    return;
  }
  engine::Destroy(&object, delay);
}

}  // namespace game
