#pragma once
// One linked shader program and where its uniforms are. Material uniforms are found by property
// ID; each reads the renderer's property block first, then the material, then the global shader
// values, then its default.
#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "engine/math/vector4.h"
#include "engine/render/shader_library.h"

namespace engine {

// Compiles and links two stages; 0 with `error` set when either fails.
GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);

struct UniformBinding {
  enum class Kind { Float, Vector, Texture };
  int property = 0;
  GLint location = -1;
  Kind kind = Kind::Float;
  Vector4 fallback;  // x alone for floats; textures fall back to white
  int unit = 0;      // texture unit
};

class GlProgram {
 public:
  // Compiles and links; on failure id() is 0 and `error` says why.
  GlProgram(ShaderId id, std::string& error);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return program_; }
  const std::vector<UniformBinding>& bindings() const { return bindings_; }

  GLint viewProjection = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1, ambient = -1,
        fogColor = -1, fogParams = -1, skyColor = -1, blurMask = -1;

 private:
  void Bind(const char* name, UniformBinding::Kind kind, Vector4 fallback);

  GLuint program_ = 0;
  std::vector<UniformBinding> bindings_;
  int nextUnit_ = 0;
};

}  // namespace engine
