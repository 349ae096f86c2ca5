#pragma once
// Internal to engine/physics: contacts of a box (a car's body) with a triangle mesh (the road).
// Bullet's own convex-against-mesh algorithm runs its full convex test on every triangle whose box
// meets the box's box; on a sloped or banked road that is every triangle under a car, every step,
// while the body rides 0.3 m above them. This one passes over a triangle whose plane keeps the box
// further away than any contact could reach, and hands every other triangle to Bullet's own
// triangle test unchanged, so the contacts are the same as Bullet's.
#include <btBulletCollisionCommon.h>

namespace engine {

// Registers the algorithm for box against triangle mesh, both ways round. The functions it
// registers live as long as the process. The dispatcher's pool must have room for it.
void RegisterBoxMeshCollision(btCollisionDispatcher& dispatcher);
// The room one algorithm takes in the dispatcher's pool (the configuration's custom element size).
int BoxMeshCollisionAlgorithmSize();

// The distance along the triangle's plane normal between the triangle and a box (centre, axes and
// half extents in the triangle's space); 0 or less when the box reaches the plane, and 0 for a
// degenerate triangle. A lower bound of their distance.
btScalar BoxTriangleSeparation(const btTransform& box, const btVector3& halfExtents, const btVector3* triangle);

}  // namespace engine
