#pragma once
// Camera, 2D geometry, ballistic and bounds maths.
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/math/bounds.h"
#include "engine/math/vector.h"

namespace framework::Helpers {

// The engine's main camera, cached; looked up again once the cached one is destroyed.
engine::Camera* MainCamera();

// A point of a UI object (world position on its canvas) as a world point seen by `camera`
// (the main camera when null). A canvas of zero size gives the zero vector (logged).
engine::Vector3 UIWorildPosToCameraWorldPos(engine::Vector3 uiPos, const engine::Canvas& uiObjectCanvas,
                                            engine::Camera* camera);

// currentAspect / referenceAspect x referenceFov; a zero reference aspect keeps referenceFov (logged).
float ScaleCameraFovByCurrentAspect(float referenceFov, float referenceAspect, float currentAspect);

// 2D segment test; touching end points intersect, parallel segments never do.
bool IsLineIntersects(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1, engine::Vector2 b2);
// The segment against the rectangle's four edges; a segment wholly inside gives false.
bool IsRectIntersectsWithLine(engine::Vector2 rectCenter, engine::Vector2 rectSize, engine::Vector2 lineStart,
                              engine::Vector2 lineEnd);
// The scalar projection of the point on the line divided by the line's length, not clamped.
// A zero-length line gives 0 (logged).
float GetNormalizedTOfPointOnLineProjection2D(engine::Vector2 lineStart, engine::Vector2 lineEnd, engine::Vector2 point);
engine::Vector2 GetPointOnLineProjection2D(engine::Vector2 lineStart, engine::Vector2 lineEnd, engine::Vector2 point);

engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot, engine::Vector3 angles);

// Launch velocity reaching the target's horizontal distance at `angle` degrees under `gravity`
// (the height difference is not used). An angle whose sin(2 x angle) is not positive gives zero (logged).
engine::Vector3 CalculateBallisticVelocity(engine::Vector3 startPosition, engine::Vector3 targetPoint, float angle,
                                           engine::Vector3 gravity);
// Firing solutions for a projectile of the given speed under gravity `gravity` (a magnitude):
// 0 (target out of reach), 1 or 2; unused outputs stay zero.
int SolveBallisticArc(engine::Vector3 startPosition, float projectileSpeed, engine::Vector3 targetPosition, float gravity,
                      engine::Vector3& s0, engine::Vector3& s1);

// Bounds in `boundsTransform`'s local space expressed in `targetTransform`'s local space.
engine::Bounds GetBoundsInLocaleSpaceOfTransform(const engine::Bounds& bounds, const engine::Transform& boundsTransform,
                                                 const engine::Transform& targetTransform);
// World-space bounds expressed in `targetTransform`'s local space.
engine::Bounds GetBoundsInLocaleSpaceOfTransform(const engine::Bounds& worldSpaceBounds,
                                                 const engine::Transform& targetTransform);

constexpr engine::Bounds ScaleBounds(const engine::Bounds& bounds, engine::Vector3 scale) {
  return engine::Bounds::FromCenterSize(engine::Vector3::Scale(bounds.center, scale),
                                        engine::Vector3::Scale(bounds.size(), scale));
}

}  // namespace framework::Helpers
