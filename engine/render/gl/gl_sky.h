#pragma once
// The gradient sky drawn behind a Skybox camera's scene: overhead colour to a pale horizon, the sun
// disc and its glow in the light's direction, drifting-free clouds and a distant range of hills,
// all in one full-screen pass at the far plane, drawn after the opaque scene so that only the
// pixels the scene left empty pay for it.
#include <GLES3/gl3.h>

#include "engine/render/render_backend.h"

namespace engine {

class GlSky {
 public:
  GlSky();  // throws GlWindowError when the program fails to build
  ~GlSky();
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;

  void Draw(const CameraPass& pass, const FrameEnvironment& environment);

 private:
  GLuint program_ = 0, vao_ = 0;
  GLint corner_ = -1, right_ = -1, up_ = -1, zenith_ = -1, horizon_ = -1, sun_ = -1, sunColor_ = -1, backdrop_ = -1,
        clouds_ = -1, seed_ = -1, fogColor_ = -1, fogAmount_ = -1;
};

}  // namespace engine
