/*
 * Computes camera mappings, segment tests, projections, launch velocities and converted bounds,
 * with no state but one cached camera. Where an input would make a divisor zero or leave no
 * launch, several functions log an error and return a neutral value, so callers that must tell
 * failure from a real result have to check the input first. The point projection is rebuilt from
 * the normalized one, and both bounds overloads differ only in the conversion they pass to
 * EncloseConverted.
 */
#include "framework/utils/helpers.h"

#include <functional>

#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"

namespace framework::Helpers {

using engine::Vector2;
using engine::Vector3;
namespace Mathf = engine::Mathf;

engine::Camera* MainCamera() {
  static engine::Ref<engine::Camera> cached;
  // The lookup repeats on each call while there is no main camera. A camera once found is kept
  // until destroyed, even if another becomes the main one.
  if (!cached) cached = engine::Camera::main();
  return cached.get();
}

Vector3 UIWorildPosToCameraWorldPos(Vector3 uiPos, const engine::Canvas& uiObjectCanvas, engine::Camera* camera) {
  const engine::Transform& canvasTransform = uiObjectCanvas.transform();
  const auto* rect = uiObjectCanvas.GetComponent<engine::RectTransform>();
  // A canvas without a RectTransform counts as zero-sized and ends in the logged branch below.
  const Vector2 sizeDelta = rect != nullptr ? rect->sizeDelta() : Vector2::zero;
  const Vector3 scale = canvasTransform.localScale();
  const Vector2 size{sizeDelta.x * scale.x, sizeDelta.y * scale.y};
  if (camera == nullptr) camera = MainCamera();
  if (size.x == 0.0f || size.y == 0.0f || camera == nullptr) {
    engine::Log::Error("UIWorildPosToCameraWorldPos: the canvas has no size or there is no camera.");
    return Vector3::zero;
  }
  const Vector3 canvasPosition = canvasTransform.position();
  const Vector2 d{uiPos.x - canvasPosition.x, uiPos.y - canvasPosition.y};
  // The canvas position is taken as its centre, so adding half the size moves the origin to the
  // lower left corner. With a width of 800 and a centre at x 400, a point at x 600 gives (200 +
  // 400) / 800 = 0.75.
  const Vector3 viewport{(d.x + size.x / 2.0f) / size.x, (d.y + size.y / 2.0f) / size.y, 0.0f};
  return camera->ViewportToWorldPoint(viewport);
}

float ScaleCameraFovByCurrentAspect(float referenceFov, float referenceAspect, float currentAspect) {
  if (referenceAspect == 0.0f) {
    engine::Log::Error("ScaleCameraFovByCurrentAspect: the reference aspect is 0.");
    return referenceFov;
  }
  // The angle itself is scaled linearly: 60 degrees at aspect 2 becomes 45 at aspect 1.5.
  return currentAspect / referenceAspect * referenceFov;
}

bool IsLineIntersects(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2) {
  const Vector2 a = a2 - a1, b = b2 - b1;
  const float den = a.x * b.y - a.y * b.x;
  // Zero also covers collinear segments that overlap and a segment of no length.
  if (den == 0.0f) return false;
  // ua is the fraction along b and ub the fraction along a, despite the names. For a from (0,0) to
  // (4,0) and b from (1,-1) to (1,1), den is 8, ua is 0.5 and ub is 0.25. Both must lie in 0 to 1
  // for the crossing to be on both segments.
  const float ua = (a.x * (a1.y - b1.y) - a.y * (a1.x - b1.x)) / den;
  const float ub = ((a1.y - b1.y) * b.x - (a1.x - b1.x) * b.y) / den;
  return ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f;
}

bool IsRectIntersectsWithLine(Vector2 rectCenter, Vector2 rectSize, Vector2 lineStart, Vector2 lineEnd) {
  const Vector2 h = rectSize * 0.5f;
  const Vector2 bottomLeft = rectCenter - h, topRight = rectCenter + h;
  const Vector2 topLeft{bottomLeft.x, topRight.y}, bottomRight{topRight.x, bottomLeft.y};
  // A segment lying along one edge is parallel to it, so it counts only when it reaches an
  // adjoining edge.
  return IsLineIntersects(bottomLeft, topLeft, lineStart, lineEnd) ||
         IsLineIntersects(topLeft, topRight, lineStart, lineEnd) ||
         IsLineIntersects(topRight, bottomRight, lineStart, lineEnd) ||
         IsLineIntersects(bottomRight, bottomLeft, lineStart, lineEnd);
}

float GetNormalizedTOfPointOnLineProjection2D(Vector2 lineStart, Vector2 lineEnd, Vector2 point) {
  const Vector2 d = lineEnd - lineStart, p = point - lineStart;
  const float length = d.Magnitude();
  if (length == 0.0f) {
    engine::Log::Error("GetNormalizedTOfPointOnLineProjection2D: the line has no length.");
    return 0.0f;
  }
  // Sin(90 - angle) is the cosine, which turns negative for a point behind the start. For a line
  // from (0,0) to (10,0) and the point (3,4), 5 x 0.6 / 10 gives 0.3.
  return p.Magnitude() * Mathf::Sin((90.0f - Vector2::Angle(d, p)) * Mathf::Deg2Rad) / length;
}

Vector2 GetPointOnLineProjection2D(Vector2 lineStart, Vector2 lineEnd, Vector2 point) {
  const Vector2 d = lineEnd - lineStart;
  const float t = GetNormalizedTOfPointOnLineProjection2D(lineStart, lineEnd, point);
  // t is not clamped, so the result can lie beyond either end of the segment.
  return lineStart + d.Normalized() * (t * d.Magnitude());
}

Vector3 RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles) {
  // Only the offset from the pivot is rotated; rotating the point itself would turn it around the
  // world origin.
  return engine::Quaternion::Euler(angles) * (point - pivot) + pivot;
}

Vector3 CalculateBallisticVelocity(Vector3 startPosition, Vector3 targetPoint, float angle, Vector3 gravity) {
  const Vector3 d = targetPoint - startPosition;
  const float r = Vector3{d.x, 0.0f, d.z}.Magnitude();
  const float radians = angle * Mathf::Deg2Rad;
  const float sin2 = Mathf::Sin(2.0f * radians);
  // Written as a negation so that a NaN angle is rejected as well.
  if (!(sin2 > 0.0f)) {
    engine::Log::Error("CalculateBallisticVelocity: no launch at this angle.");
    return Vector3::zero;
  }
  // A rise of r x tan(angle) over the horizontal distance r tilts the direction to the launch
  // angle.
  const Vector3 direction = Vector3{d.x, r * Mathf::Tan(radians), d.z}.Normalized();
  // Level-ground range formula solved for speed: r 10, gravity 10 and 45 degrees give 10.
  const float speed = Mathf::Sqrt(r * Mathf::Abs(gravity.y) / sin2);
  return direction * speed;
}

int SolveBallisticArc(Vector3 startPosition, float projectileSpeed, Vector3 targetPosition, float gravity, Vector3& s0,
                      Vector3& s1) {
  s0 = Vector3::zero;
  s1 = Vector3::zero;
  const Vector3 d = targetPosition - startPosition;
  const Vector3 horizontal{d.x, 0.0f, d.z};
  const float r = horizontal.Magnitude();
  const float v = projectileSpeed, v2 = v * v, g = gravity;
  // Discriminant of the quadratic in the tangent of the launch angle. With speed 10, gravity 10
  // and a level target, r 10 gives 0 and one 45 degree shot, while r 11 gives -2100 and no shot.
  const float root = v2 * v2 - g * (g * r * r + 2.0f * d.y * v2);
  if (root < 0.0f) return 0;
  const float sqrtRoot = Mathf::Sqrt(root);
  // Atan2 copes with r 0, a target straight above or below, where a division would fail. The
  // smaller root is the flatter arc and goes to s0.
  const float low = Mathf::Atan2(v2 - sqrtRoot, g * r);
  const float high = Mathf::Atan2(v2 + sqrtRoot, g * r);
  const Vector3 forward = horizontal.Normalized();
  auto shot = [&](float angle) { return forward * (Mathf::Cos(angle) * v) + Vector3::up * (Mathf::Sin(angle) * v); };
  s0 = shot(low);
  if (low == high) return 1;
  s1 = shot(high);
  return 2;
}

namespace {

engine::Bounds EncloseConverted(const engine::Bounds& bounds, const std::function<Vector3(Vector3)>& convert) {
  // Starts as a point at the converted centre; default bounds could drag the origin into the
  // result.
  engine::Bounds result(convert(bounds.center), Vector3::zero);
  const Vector3 e = bounds.extents;
  // All eight corners are needed because a rotation can make any of them the extreme one. Turn a
  // square by 45 degrees and its minimum and maximum corners alone could span no width.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) result.Encapsulate(convert(bounds.center + Vector3{sx * e.x, sy * e.y, sz * e.z}));
  return result;
}

}  // namespace

engine::Bounds GetBoundsInLocaleSpaceOfTransform(const engine::Bounds& bounds, const engine::Transform& boundsTransform,
                                                 const engine::Transform& targetTransform) {
  return EncloseConverted(bounds, [&](Vector3 p) {
    // Goes through world space, the one space both transforms share.
    return targetTransform.InverseTransformPoint(boundsTransform.TransformPoint(p));
  });
}

engine::Bounds GetBoundsInLocaleSpaceOfTransform(const engine::Bounds& worldSpaceBounds,
                                                 const engine::Transform& targetTransform) {
  return EncloseConverted(worldSpaceBounds, [&](Vector3 p) { return targetTransform.InverseTransformPoint(p); });
}

}  // namespace framework::Helpers
