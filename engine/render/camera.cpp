/*
 * Finds the main camera, and converts points between world, viewport and screen space. The
 * conversions build on two matrices, the inverse of the unscaled pose and the perspective
 * projection, which are computed anew on each request. Screen conversions wrap the viewport ones
 * and differ by the pixel size of the target.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"

namespace engine {

// Searches the objects in their stored order on each call, so with several candidates the earliest
// wins; a disabled camera does not end the search.
Camera* Camera::main() {
  for (const auto& object : Engine::Current().objects()) {
    if (object->destroyed() || !object->activeInHierarchy() || !object->CompareTag("MainCamera")) continue;
    if (Camera* camera = object->GetComponent<Camera>(); camera != nullptr && camera->enabled()) return camera;
  }
  return nullptr;
}

float Camera::CullDistanceForLayer(int layer) const {
  // A layer outside the table gets the far plane, which also keeps the index below in range.
  if (layer < 0 || layer >= LayerMask::kLayerCount) return farClipPlane_;
  const float distance = layerCullDistances_[static_cast<size_t>(layer)];
  return distance > 0.0f ? distance : farClipPlane_;
}

int Camera::pixelWidth() const { return targetTexture_ ? targetTexture_->width : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture_ ? targetTexture_->height : Screen::height(); }

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const int height = pixelHeight();
  // A target 1920 wide and 1080 high gives about 1.78; a height of zero gives 1 in place of a
  // division by zero.
  return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

// The camera's pose without its scale: a scaled camera object does not distort the view.
Matrix4x4 Camera::cameraToWorldMatrix() const {
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().Inverse(); }

// A snapshot: moving the camera or resizing its target afterwards does not change one already
// made.
Camera::Projection Camera::projection() const {
  return {worldToCameraMatrix(), projectionMatrix(), static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}

Vector3 Camera::Projection::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = worldToCamera.MultiplyPoint3x4(world);
  const Vector3 ndc = projection.MultiplyPoint(view);
  // x and y go from -1..1 to 0..1, so 0 lands on 0.5. z is the view-space distance, not the
  // projected depth, and is negative for a point behind the camera.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::Projection::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth, v.y * pixelHeight, v.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return projection().WorldToViewportPoint(world); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // Unproject onto the near plane (depth -1), then slide along that ray to the asked distance.
  const Vector3 onNear =
      projectionMatrix().Inverse().MultiplyPoint({viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, -1.0f});
  // With the near plane at 0.3 and an asked distance of 6, the point is scaled by 20, which moves
  // it along its ray from the camera.
  const Vector3 view = onNear * (viewport.z / onNear.z);
  return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return projection().WorldToScreenPoint(world); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  // Undoes the pixel scaling of WorldToScreenPoint; z is a distance and passes through unchanged.
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

}  // namespace engine
