/*
 * Compiles a vertex and a fragment stage, links them, and records where the finished program keeps
 * its uniforms. The constructor does this in order: LinkProgram, the lookup of the frame and
 * camera uniforms, then Bind for the material ones, which builds the list that the backend walks
 * for a draw. A failed step yields 0 and stops there, leaving the bindings empty. The log may be
 * empty even then, so test the returned id, not the error text.
 */
#include "engine/render/gl/gl_program.h"

#include "engine/core/string_format.h"
#include "engine/render/gl/gl_shader_sources.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = log;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return 0;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deletion of an attached shader waits until its program goes, so flagging both here serves the
  // linked and the failed case alike.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(program);
    program = 0;
  }
  return program;
}

GlProgram::GlProgram(ShaderId id, std::string& error) {
  program_ = LinkProgram(VertexShaderSource(id), FragmentShaderSource(id), error);
  if (program_ == 0) return;

  // A name the linker did not keep gives -1, which glUniform calls silently ignore, so users can
  // set these without asking which exist.
  viewProjection = glGetUniformLocation(program_, "u_viewProjection");
  cameraPosition = glGetUniformLocation(program_, "u_cameraPosition");
  lightDirection = glGetUniformLocation(program_, "u_lightDirection");
  lightColor = glGetUniformLocation(program_, "u_lightColor");
  ambient = glGetUniformLocation(program_, "u_ambient");
  fogColor = glGetUniformLocation(program_, "u_fogColor");
  fogParams = glGetUniformLocation(program_, "u_fogParams");
  skyColor = glGetUniformLocation(program_, "u_skyColor");
  blurMask = glGetUniformLocation(program_, "u_blurMask");

  // Every name any shader declares; those a program lacks (location -1) are dropped.
  using K = UniformBinding::Kind;
  Bind("_Color", K::Vector, {1.0f, 1.0f, 1.0f, 1.0f});
  Bind("_Blur", K::Float, {});
  Bind("_MainTex_ST", K::Vector, {1.0f, 1.0f, 0.0f, 0.0f});
  Bind("_MainTex", K::Texture, {});
  Bind("_RaceTrackShadowMap", K::Texture, {});
  Bind("_TrackLength", K::Float, {});
  Bind("_RaceTrackShadowMapU", K::Float, {});
  Bind("_StartLineDistance", K::Float, {-1.0f, 0.0f, 0.0f, 0.0f});
  Bind("_FinishLineDistance", K::Float, {-1.0f, 0.0f, 0.0f, 0.0f});
  Bind("_Reflectivity", K::Float, {0.3f, 0.0f, 0.0f, 0.0f});
  Bind("_ReflectionRotationMatrixRow1", K::Vector, {1.0f, 0.0f, 0.0f, 0.0f});
  Bind("_ReflectionRotationMatrixRow2", K::Vector, {0.0f, 1.0f, 0.0f, 0.0f});
  Bind("_ReflectionRotationMatrixRow3", K::Vector, {0.0f, 0.0f, 1.0f, 0.0f});

  // Sampler units are stored in the program, so setting them once is enough; glUniform1i writes to
  // the current program, hence the glUseProgram around it.
  glUseProgram(program_);
  for (const UniformBinding& b : bindings_)
    if (b.kind == K::Texture) glUniform1i(b.location, b.unit);
  glUseProgram(0);
}

GlProgram::~GlProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

void GlProgram::Bind(const char* name, UniformBinding::Kind kind, Vector4 fallback) {
  const GLint location = glGetUniformLocation(program_, name);
  if (location < 0) return;
  UniformBinding binding{Shader::PropertyToID(name), location, kind, fallback, 0};
  // Units are counted over the textures the program really has: with both, "_MainTex" gets 0 and
  // "_RaceTrackShadowMap" 1; without "_MainTex" the shadow map gets 0.
  if (kind == UniformBinding::Kind::Texture) binding.unit = nextUnit_++;
  bindings_.push_back(binding);
}

}  // namespace engine
