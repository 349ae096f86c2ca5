#pragma once
// A perspective camera looking along its object's forward (+z). The render backend draws the enabled
// cameras by depth; this holds what it reads and the point conversions the game needs.
//
// Viewport space: (0, 0) bottom-left to (1, 1) top-right, z = distance along the view direction in
// world units. Screen space: the same in pixels of the target texture, or of the screen without one.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
 public:
  // The first enabled camera on an active object tagged "MainCamera"; null when none.
  static Camera* main();

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

  // Per-layer draw distances; 0 means the far clip plane.
  const std::array<float, LayerMask::kLayerCount>& layerCullDistances() const { return layerCullDistances_; }
  void SetLayerCullDistances(const std::array<float, LayerMask::kLayerCount>& distances) { layerCullDistances_ = distances; }
  // The distance beyond which objects on `layer` are not drawn.
  float CullDistanceForLayer(int layer) const;
  // Measure the layer distances from the camera's position (true) or along its view axis (false).
  bool layerCullSpherical() const { return layerCullSpherical_; }
  void SetLayerCullSpherical(bool spherical) { layerCullSpherical_ = spherical; }

  // Null: the camera draws to the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }
  int pixelWidth() const;
  int pixelHeight() const;
  // Width / height of the target; a set aspect holds until ResetAspect.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0.0f; }

  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

  // The mapping of WorldToViewportPoint and WorldToScreenPoint for the camera as it stands, made
  // once for a caller that projects many points (a world-space canvas's vertices).
  struct Projection {
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    float pixelWidth = 0.0f;
    float pixelHeight = 0.0f;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
  };
  Projection projection() const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

 private:
  Matrix4x4 cameraToWorldMatrix() const;

  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  float depth_ = 0.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  uint32_t cullingMask_ = LayerMask::All;
  std::array<float, LayerMask::kLayerCount> layerCullDistances_{};
  bool layerCullSpherical_ = false;
  std::shared_ptr<RenderTexture> targetTexture_;
  float aspect_ = 0.0f;  // 0: from the target size
};

}  // namespace engine
