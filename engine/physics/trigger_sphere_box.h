#pragma once
// Internal to engine/physics: a trigger's sphere against a box (a magnet's field round a crate, a
// rocket's sphere against the wall volumes). Bullet runs its general convex test on a sphere and a
// box, and for a box deep inside a large sphere that ends in its penetration solver (EPA), tens of
// thousands of instructions a pair every step. A trigger only asks whether the two overlap, and a
// sphere against a box has an exact answer: this algorithm gives it, for pairs where either side is
// a trigger (no contact response). Solid pairs keep Bullet's own algorithm, so bodies collide as
// they did.
#include <btBulletCollisionCommon.h>

namespace engine {

// Registers the algorithm for sphere against box, both ways round, in front of the configuration's
// own. The functions it registers live as long as the process. The dispatcher's pool must have room.
void RegisterTriggerSphereBox(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
// The room one algorithm takes in the dispatcher's pool.
int TriggerSphereBoxAlgorithmSize();

// The signed distance between a sphere (centre in the box's space, radius) and a box as Bullet's
// convex test sees it: the core box (half extents less the margin) rounded by the margin. Negative
// when they overlap. `normal` (from the box towards the sphere, in the box's space) and
// `pointOnBox` tell where.
btScalar SphereBoxDistance(const btVector3& centre, btScalar radius, const btVector3& coreHalfExtents, btScalar margin,
                           btVector3& normal, btVector3& pointOnBox);

}  // namespace engine
