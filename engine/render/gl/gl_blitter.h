#pragma once
// The image effects' full-screen passes: a copy, the radial blur (pass 0: blur towards the middle,
// pass 1: the blur laid over "_SourceTexture") and the camera-motion blur. The shader is the
// material's ("RadialBlur", "CameraMotionBlur"); its floats and textures are read from the
// material by name.
#include <GLES3/gl3.h>

#include "engine/render/gl/gl_resources.h"
#include "engine/render/image_effect.h"

namespace engine {

class GlBlitter {
 public:
  // Throws GlWindowError when a program fails to build.
  GlBlitter();
  ~GlBlitter();
  GlBlitter(const GlBlitter&) = delete;
  GlBlitter& operator=(const GlBlitter&) = delete;

  // `screenFramebuffer`: where a destination of null (the screen) is drawn.
  void Blit(const BlitCommand& command, GlResources& resources, GLuint screenFramebuffer, int screenWidth, int screenHeight);

 private:
  struct Program {
    GLuint id = 0;
    GLint mainTex = -1, sourceTexture = -1, samples = -1, effectAmount = -1, radius = -1, velocity = -1;
  };
  Program Build(const char* fragmentMain);
  const Program& Choose(const BlitCommand& command) const;

  GLuint vao_ = 0;
  Program copy_, radialBlur_, radialComposite_, motionBlur_;
};

}  // namespace engine
