#pragma once
// Camera-motion blur: the picture is smeared along the way the camera's own turn and forward
// travel moved it since the last frame. Objects whose renderers carry "_Blur" = 1
// (MotionBlurDisabled: the player's car) stay sharp and do not bleed into what is around them.
// Switched on and off by CameraBlur (the camera parameters and the device tier).
#include <memory>

#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"

namespace game {

class CameraMotionBlur final : public engine::ImageEffect {
 public:
  int samples = 8;
  // Share of the frame's motion smeared (a camera shutter open this long).
  float shutter = 0.6f;
  // Longest smear, as a share of the picture.
  float maxBlur = 0.04f;
  // Smear towards the edges per metre the camera travelled forward in the frame.
  float zoomPerMetre = 0.012f;

  // The smear for a camera that moved from (previousView) to (view): xy the shift of distant points
  // in picture units, z the zoom towards the middle.
  engine::Vector4 BlurVelocity(const engine::Matrix4x4& previousView, const engine::Matrix4x4& view,
                               const engine::Matrix4x4& projection) const;

  void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                     const std::shared_ptr<engine::RenderTexture>& destination, engine::ImageEffectContext& context) override;

  template <class V>
  void visit(V& v) {
    v("samples", samples);
    v("shutter", shutter);
    v("maxBlur", maxBlur);
    v("zoomPerMetre", zoomPerMetre);
  }

 protected:
  void OnCreate() override;
  // A camera switched back on starts from a still picture, not from where it was long ago.
  void OnEnable() override { hasPrevious_ = false; }

 private:
  std::shared_ptr<engine::Material> material_;
  engine::Matrix4x4 previousView_;
  bool hasPrevious_ = false;
};

}  // namespace game
