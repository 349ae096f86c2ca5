#pragma once
// Screen <-> rectangle <-> world conversions. `camera` is the camera a world-space canvas is seen
// through; null for overlay canvases, whose world space is screen pixels.
#include "engine/math/vector.h"

namespace engine {

class Camera;
class RectTransform;

namespace RectTransformUtility {
// The screen pixel of a world point.
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
// The point of the rectangle's plane under a screen pixel, in the rectangle's own space (the
// pivot at the origin). False when the plane is not hit (edge-on, or behind the camera).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
// The same point in world space.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera = nullptr);
}  // namespace RectTransformUtility

}  // namespace engine
