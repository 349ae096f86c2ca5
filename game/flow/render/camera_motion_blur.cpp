/*
 * Works out how far the picture moved between two frames from the previous and current view
 * matrices, and passes that to a blur material as one vector. OnRenderImage keeps each frame's
 * view for the next one, while BlurVelocity is pure arithmetic on the matrices and the tuning
 * fields.
 */
#include "game/flow/render/camera_motion_blur.h"

#include <cmath>

#include "engine/math/scalar.h"
#include "engine/render/shader.h"

namespace game {

void CameraMotionBlur::OnCreate() { material_ = std::make_shared<engine::Material>("CameraMotionBlur"); }

engine::Vector4 CameraMotionBlur::BlurVelocity(const engine::Matrix4x4& previousView, const engine::Matrix4x4& view,
                                               const engine::Matrix4x4& projection) const {
  // Where the point straight ahead at infinity now was in the last frame's picture.
  const engine::Matrix4x4 cameraToWorld = view.Inverse();
  const engine::Vector3 forward = cameraToWorld.MultiplyVector(engine::Vector3::forward).Normalized();
  const engine::Vector3 previousDirection = previousView.MultiplyVector(forward);
  // With w = 0 this is a direction, so the camera's own movement adds nothing to the sideways
  // shift.
  const engine::Vector4 clip = projection * engine::Vector4{previousDirection.x, previousDirection.y, previousDirection.z, 0.0f};
  engine::Vector3 shift;
  // Dividing by w gives -1..1 across the picture, and the half turns that into picture units: 0.1
  // becomes 0.05. A point at or behind the previous camera's plane has no usable projection and
  // leaves the shift at zero.
  if (clip.w > 1e-4f) shift = {clip.x / clip.w * 0.5f, clip.y / clip.w * 0.5f, 0.0f};
  // Forward travel: the camera's position in the last frame's view, along its view axis.
  const engine::Vector3 travelled = cameraToWorld.GetPosition() - previousView.Inverse().GetPosition();
  const float forwardMetres = engine::Vector3::Dot(travelled, forward);
  // By default one metre forward gives 0.012 * 0.6 = 0.0072, and the limit of 0.08 is reached at
  // about 11 metres.
  engine::Vector4 velocity{shift.x * shutter, shift.y * shutter,
                           engine::Mathf::Clamp(forwardMetres * zoomPerMetre * shutter, -maxBlur * 2.0f, maxBlur * 2.0f), 0.0f};
  const float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
  // Both axes shrink by the same factor, so the smear keeps its direction: (0.06, 0.08) has length
  // 0.1 and becomes (0.024, 0.032).
  if (length > maxBlur) {
    velocity.x *= maxBlur / length;
    velocity.y *= maxBlur / length;
  }
  return velocity;
}

void CameraMotionBlur::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                     const std::shared_ptr<engine::RenderTexture>& destination,
                                     engine::ImageEffectContext& context) {
  static const int kVelocity = engine::Shader::PropertyToID("_BlurVelocity");
  static const int kSamples = engine::Shader::PropertyToID("_Samples");
  const engine::Vector4 velocity =
      hasPrevious_ ? BlurVelocity(previousView_, context.view, context.projection) : engine::Vector4{};
  // Stored after the velocity is computed; any earlier and the two views would be equal.
  previousView_ = context.view;
  hasPrevious_ = true;
  material_->SetVector(kVelocity, velocity);
  material_->SetFloat(kSamples, static_cast<float>(samples));
  context.Blit(source, destination, material_.get(), 0);
}

}  // namespace game
