/*
 * Carries points between screen pixels, world space and a rectangle's own space. The containment
 * test uses the local-point conversion, which in turn uses the world-point one, so the ray and
 * plane arithmetic exists once and a miss travels back as false. The plane comes from the
 * Transform's current pose, while the containment test takes the size from the anchor layout.
 */
#include "engine/ui/rect_transform_utility.h"

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine::RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  return camera != nullptr ? ToVector2(camera->WorldToScreenPoint(world)) : ToVector2(world);
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint) {
  // A ray through the pixel (straight along z without a camera) meets the rectangle's plane.
  const Transform& t = rect.transform();
  Vector3 origin{screenPoint.x, screenPoint.y, -1.0f}, direction = Vector3::forward;
  if (camera != nullptr) {
    origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane()});
    direction = (camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane() + 1.0f}) - origin).Normalized();
  }
  const Vector3 normal = t.rotation() * Vector3::back;
  const float denominator = Vector3::Dot(direction, normal);
  // The ray runs along the plane here, and the division below would give a huge or infinite
  // distance.
  if (Mathf::Abs(denominator) < 1e-6f) return false;
  const float distance = Vector3::Dot(t.position() - origin, normal) / denominator;
  // Without a camera the ray counts as a full line: a plane at z = -5 is hit at distance -4 from
  // the start at z = -1.
  if (camera != nullptr && distance < 0.0f) return false;
  worldPoint = origin + direction * distance;
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = ToVector2(rect.transform().InverseTransformPoint(world));
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

}  // namespace engine::RectTransformUtility
