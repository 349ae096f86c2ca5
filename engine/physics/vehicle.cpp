// Wheels: a body's WheelColliders drive one btRaycastVehicle, updated by us before the world step
// (not as a Bullet action after it), so a body resting on its wheels reads a zero velocity. Bullet's suspension force is
// stiffness × compression × chassis mass, so our spring and damper (N/m, N·s/m) are divided by the
// mass each step. Chassis axes: right +x, up +y, forward +z; the axle points left (-x) so that
// Bullet's forward (up × axle) is +z and a positive steer angle turns towards +x, to the right.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_frame.h"

namespace engine {
namespace {

const btVector3 kWheelDown(0.0f, -1.0f, 0.0f);
const btVector3 kWheelAxle(-1.0f, 0.0f, 0.0f);
constexpr float kRollInfluence = 0.1f;  // side forces act near the centre of mass: cars roll less
// Set so high that the spring and damper decide the force, not this cap.
constexpr float kMaxSuspensionForce = 1e12f;

}  // namespace

// Bullet's own entry point passes no wheel, so this path records no ground collider.
void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  return Cast(from, to, nullptr, result);
}

void* VehicleRaycaster::Cast(const btVector3& from, const btVector3& to, WheelState* wheel,
                             btVehicleRaycasterResult& result) const {
  RaycastHit hit;
  const uint32_t mask = world_.collisionMask(body_.rigidbody->gameObject().layer());
  if (!world_.Raycast(from, to, mask, &body_, &hit)) {
    // Clears the collider of the last hit, so a wheel that has left the ground doesn't go on
    // reporting it.
    if (wheel != nullptr) wheel->ground = nullptr;
    return nullptr;
  }
  if (wheel != nullptr) wheel->ground = hit.collider;
  result.m_hitPointInWorld = ToBullet(hit.point);
  result.m_hitNormalInWorld = ToBullet(hit.normal);
  // CastWheelRay turns this share of the ray back into a length: a hit at 0.52 m on a 0.65 m ray
  // gives 0.8.
  result.m_distFraction = hit.distance / (to - from).length();
  return hit.collider;
}

RaycastVehicle::RaycastVehicle(const btVehicleTuning& tuning, BodyState& body, VehicleRaycaster& raycaster)
    : btRaycastVehicle(tuning, body.body.get(), &raycaster), body_(body), raycaster_(raycaster), ground_(&getFixedBody()) {}

// Refreshes the contacts without applying a force. Placing comes first because CastWheelRay starts
// from the wheel's hard point and direction.
void RaycastVehicle::FindGround() {
  const int wheels = getNumWheels();
  for (int i = 0; i < wheels; ++i) PlaceSteeredWheel(*this, m_wheelInfo[i]);
  for (int i = 0; i < wheels; ++i) CastWheelRay(i);
}

// The order matters: the rays give the compression, updateSuspension turns it into forces, and
// updateFriction limits grip by those forces.
void RaycastVehicle::updateVehicle(btScalar step) {
  FindGround();
  const int wheels = getNumWheels();
  updateSuspension(step);
  btRigidBody& chassis = *getRigidBody();
  for (int i = 0; i < wheels; ++i) {
    const btWheelInfo& wheel = m_wheelInfo[i];
    // updateSuspension leaves zero for a wheel in the air and for a damper that would pull, so
    // this can only push along the normal.
    const btScalar force = std::min(wheel.m_wheelsSuspensionForce, wheel.m_maxSuspensionForce);
    const btVector3 impulse = wheel.m_raycastInfo.m_contactNormalWS * force * step;
    // applyImpulse takes an offset from the centre of mass, not a world point.
    const btVector3 at = wheel.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition();
    chassis.applyImpulse(impulse, at);
  }
  updateFriction(step);
  // The wheels roll with the chassis's speed along the ground; off the ground they spin down.
  for (int i = 0; i < wheels; ++i) {
    btWheelInfo& wheel = m_wheelInfo[i];
    const btVector3 at = wheel.m_raycastInfo.m_hardPointWS - chassis.getCenterOfMassPosition();
    const btVector3 velocity = chassis.getVelocityInLocalPoint(at);
    if (wheel.m_raycastInfo.m_isInContact) {
      const btMatrix3x3& basis = getChassisWorldTransform().getBasis();
      const int forward = getForwardAxis();
      btVector3 ahead(basis[0][forward], basis[1][forward], basis[2][forward]);
      const btScalar along = ahead.dot(wheel.m_raycastInfo.m_contactNormalWS);
      // Takes out the part along the contact normal, leaving the chassis's forward direction
      // within the ground plane.
      ahead -= wheel.m_raycastInfo.m_contactNormalWS * along;
      const btScalar speed = ahead.dot(velocity);
      // Distance over radius gives radians: 10 m/s for 0.02 s on a 0.35 m wheel turns it about
      // 0.57.
      wheel.m_deltaRotation = (speed * step) / wheel.m_wheelsRadius;
    }
    wheel.m_rotation += wheel.m_deltaRotation;
    // Contact overwrites this at the next step, so the decay shows only in the air, where about
    // 37% of the spin is left after 100 steps.
    wheel.m_deltaRotation *= btScalar(0.99);
  }
}

// Bullet's rayCast, the wheel's world axes already made by PlaceSteeredWheel.
void RaycastVehicle::CastWheelRay(int index) {
  btWheelInfo& wheel = m_wheelInfo[index];
  btWheelInfo::RaycastInfo& info = wheel.m_raycastInfo;
  const btScalar rest = wheel.getSuspensionRestLength();
  // Reaches from the anchor to the bottom of the wheel at rest: a rest length of 0.3 and a radius
  // of 0.35 make 0.65.
  const btScalar length = rest + wheel.m_wheelsRadius;
  const btVector3 source = info.m_hardPointWS;
  info.m_contactPointWS = source + info.m_wheelDirectionWS * length;
  const size_t slot = static_cast<size_t>(index);
  // The body's list can change before the vehicle is rebuilt. If wheel 1 of three is removed, slot
  // 1 holds the wheel with index 2, the check fails, and no ground is recorded on the wrong wheel.
  WheelState* state = slot < body_.wheels.size() && body_.wheels[slot]->index == index ? body_.wheels[slot] : nullptr;
  btVehicleRaycaster::btVehicleRaycasterResult result;
  const void* object = raycaster_.Cast(source, info.m_contactPointWS, state, result);
  info.m_groundObject = nullptr;
  if (object == nullptr) {
    // With no hit the wheel hangs at its rest length, so the spring has no compression.
    info.m_suspensionLength = rest;
    wheel.m_suspensionRelativeVelocity = 0.0f;
    info.m_contactNormalWS = -info.m_wheelDirectionWS;
    wheel.m_clippedInvContactDotSuspension = 1.0f;
    return;
  }
  info.m_contactNormalWS = result.m_hitNormalInWorld;
  info.m_isInContact = true;
  // updateFriction reads this as a rigid body and skips a wheel where it is null. Using the fixed
  // body makes whatever was hit count as still and immovable.
  info.m_groundObject = ground_;
  const btScalar travel = wheel.m_maxSuspensionTravelCm * btScalar(0.01);
  // A fraction of 0.8 on a 0.65 ray less a 0.35 radius gives 0.17, which is 0.13 of compression
  // from a rest of 0.3. As ApplyWheelSettings makes the travel equal the rest length, a closer hit
  // stops at 0.
  info.m_suspensionLength = std::clamp(result.m_distFraction * length - wheel.m_wheelsRadius, rest - travel, rest + travel);
  info.m_contactPointWS = result.m_hitPointInWorld;
  const btScalar denominator = info.m_contactNormalWS.dot(info.m_wheelDirectionWS);
  const btVector3 at = info.m_contactPointWS - getRigidBody()->getCenterOfMassPosition();
  const btScalar projected = info.m_contactNormalWS.dot(getRigidBody()->getVelocityInLocalPoint(at));
  // The dot product is -1 on ground square to the ray and nears 0 as the surface turns edge-on.
  // Past -0.1 the inverse is held at 10 and the damper speed at zero, so the force can't blow up.
  if (denominator >= btScalar(-0.1)) {
    wheel.m_suspensionRelativeVelocity = 0.0f;
    wheel.m_clippedInvContactDotSuspension = btScalar(1.0) / btScalar(0.1);
  } else {
    const btScalar inverse = btScalar(-1.0) / denominator;
    wheel.m_suspensionRelativeVelocity = projected * inverse;
    wheel.m_clippedInvContactDotSuspension = inverse;
  }
}

// Joins the wheel to the nearest body in the world, from its own object upwards. A wheel already
// joined must go through RemoveWheel first, or its old body keeps it listed.
void PhysicsWorld::AddWheel(WheelCollider& wheel) {
  if (wheel.state_ == nullptr) {
    wheel.state_ = std::make_unique<WheelState>();
    wheel.state_->wheel = &wheel;
  }
  WheelState& state = *wheel.state_;
  state.body = nullptr;
  for (const Transform* t = &wheel.transform(); t != nullptr && state.body == nullptr; t = t->parent()) {
    Rigidbody* rigidbody = t->gameObject().GetComponent<Rigidbody>();
    if (rigidbody != nullptr && rigidbody->state_ != nullptr) state.body = rigidbody->state_.get();
  }
  if (state.body == nullptr) return;
  state.body->wheels.push_back(&state);
  // Only marks the change; BuildVehicle later takes in the whole list at once.
  state.body->wheelsDirty = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
  if (wheel.state_ == nullptr || wheel.state_->body == nullptr) return;
  BodyState& body = *wheel.state_->body;
  std::erase(body.wheels, wheel.state_.get());
  body.wheelsDirty = true;
  wheel.state_->body = nullptr;
  wheel.state_->index = -1;
}

void PhysicsWorld::RemoveVehicle(BodyState& body) {
  // The vehicle holds a pointer to the raycaster, so it goes first.
  body.vehicle.reset();
  body.raycaster.reset();
  for (WheelState* wheel : body.wheels) wheel->index = -1;
}

// Bullet can't take a single wheel out of a vehicle, so a change in the list means building it
// again.
void PhysicsWorld::BuildVehicle(BodyState& body) {
  body.wheelsDirty = false;
  RemoveVehicle(body);
  if (body.wheels.empty()) return;
  body.raycaster = std::make_unique<VehicleRaycaster>(*this, body);
  btRaycastVehicle::btVehicleTuning tuning;
  body.vehicle = std::make_unique<RaycastVehicle>(tuning, body, *body.raycaster);
  body.vehicle->setCoordinateSystem(0, 1, 2);
  const Transform& origin = body.rigidbody->transform();
  for (WheelState* wheel : body.wheels) {
    const WheelCollider& w = *wheel->wheel;
    // The anchor in the chassis frame, whose origin is the centre of mass.
    const Vector3 anchor = origin.InverseTransformPoint(w.transform().position()) - body.centerOfMass;
    const float rest = w.suspensionDistance() * w.suspensionSpring().targetPosition;
    // Read before addWheel, when the count equals the index the new wheel will get.
    wheel->index = body.vehicle->getNumWheels();
    body.vehicle->addWheel(ToBullet(anchor), kWheelDown, kWheelAxle, rest, w.radius(), tuning, false);
  }
}

// Needs a built vehicle and valid wheel indices. Copying the settings again lets changes to mass,
// spring or steering take effect without a rebuild.
void PhysicsWorld::ApplyWheelSettings(BodyState& body, float step) {
  const float mass = body.rigidbody->mass();
  for (WheelState* wheel : body.wheels) {
    const WheelCollider& w = *wheel->wheel;
    btWheelInfo& info = body.vehicle->getWheelInfo(wheel->index);
    const float rest = w.suspensionDistance() * w.suspensionSpring().targetPosition;
    info.m_wheelsRadius = w.radius();
    info.m_suspensionRestLength1 = rest;
    info.m_maxSuspensionTravelCm = rest * 100.0f;  // compresses up to the anchor
    // A spring of 30000 N/m on 1500 kg becomes 20, which Bullet multiplies by the mass again.
    info.m_suspensionStiffness = w.suspensionSpring().spring / mass;
    info.m_wheelsDampingCompression = w.suspensionSpring().damper / mass;
    info.m_wheelsDampingRelaxation = w.suspensionSpring().damper / mass;
    info.m_maxSuspensionForce = kMaxSuspensionForce;
    info.m_frictionSlip = w.friction();
    info.m_rollInfluence = kRollInfluence;
    info.m_steering = w.steerAngle() * Mathf::Deg2Rad;
    // Bullet ignores the brake while any engine force is set: braking wins here.
    if (w.brakeTorque() > 0.0f) {
      info.m_engineForce = 0.0f;
      info.m_brake = w.brakeTorque() / w.radius() * step;  // the largest rolling impulse per step
    } else {
      // Stays a force, unlike the brake, because Bullet multiplies it by the step itself.
      info.m_engineForce = w.motorTorque() / w.radius();
      info.m_brake = 0.0f;
    }
  }
}

void PhysicsWorld::GetWheelPose(const WheelState& wheel, Vector3& position, Quaternion& rotation) const {
  const WheelCollider& w = *wheel.wheel;
  // Without a live vehicle wheel the pose comes from the transform, with steering but no
  // suspension travel or roll.
  if (wheel.body == nullptr || wheel.body->vehicle == nullptr || wheel.index < 0) {
    position = w.transform().position();
    rotation = w.transform().rotation() * Quaternion::AngleAxis(w.steerAngle(), Vector3::up);
    return;
  }
  const btWheelInfo& info = wheel.body->vehicle->getWheelInfo(wheel.index);
  const btTransform& chassis = wheel.body->body->getWorldTransform();
  const btVector3 anchor = chassis(info.m_chassisConnectionPointCS);
  const btVector3 down = chassis.getBasis() * kWheelDown;
  // The wheel's centre hangs below the anchor by the suspension length of the last ray, measured
  // from the chassis's present pose.
  position = FromBullet(anchor + down * info.m_raycastInfo.m_suspensionLength);
  // Bullet's rotation grows as the wheel rolls forward; so does ours about +x.
  rotation = FromBullet(chassis.getRotation()) * Quaternion::AngleAxis(w.steerAngle(), Vector3::up) *
             Quaternion::AngleAxis(info.m_rotation * Mathf::Rad2Deg, Vector3::right);
}

}  // namespace engine
