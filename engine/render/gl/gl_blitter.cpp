/*
 * Runs full-screen image passes: a plain copy, a radial blur with its composite, and a camera
 * motion blur. The constructor links the four programs and looks up their uniforms. For each
 * command, Blit chooses a program from the material's shader name and pass, binds the destination,
 * sets the inputs and draws one triangle. It changes shared GL state and puts back only part of
 * it.
 */
#include "engine/render/gl/gl_blitter.h"

#include <string>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

// One triangle over the whole target, from the vertex index alone.
constexpr const char* kVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Build puts this in front of each fragment body, so the bodies can use these names without
// declaring them. The version directive must stay the first line of the joined source.
constexpr const char* kCommon = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _SourceTexture;
uniform float _Samples;
uniform float _EffectAmount;
uniform float _Radius;
uniform vec4 _BlurVelocity;  // xy: how far distant points moved (uv), z: zoom towards the middle
out vec4 fragColor;
)";

// Alpha is written as 1, so the source's own alpha does not carry over to the destination.
constexpr const char* kCopy = R"(
void main() { fragColor = vec4(texture(_MainTex, v_uv).rgb, 1.0); }
)";

// Samples towards the middle of the picture; the farther from the middle, the longer the streak.
constexpr const char* kRadialBlur = R"(
void main() {
  int n = int(clamp(_Samples, 1.0, 16.0));
  vec2 toCentre = vec2(0.5) - v_uv;
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 16; ++i) {
    if (i >= n) break;
    float t = float(i) / float(n) * _EffectAmount;
    sum += texture(_MainTex, v_uv + toCentre * t).rgb;
  }
  fragColor = vec4(sum / float(n), 1.0);
}
)";

// The blur over the sharp picture, clear in a circle of _Radius around the middle.
constexpr const char* kRadialComposite = R"(
void main() {
  vec3 sharp = texture(_SourceTexture, v_uv).rgb;
  vec3 blurred = texture(_MainTex, v_uv).rgb;
  float d = distance(v_uv, vec2(0.5));
  float k = smoothstep(_Radius, _Radius + 0.35, d) * clamp(_EffectAmount, 0.0, 1.0);
  fragColor = vec4(mix(sharp, blurred, k), 1.0);
}
)";

// Smears each pixel along the way the camera moved it; the alpha written by the scene's shaders
// says how much (0 for objects kept sharp).
constexpr const char* kMotionBlur = R"(
void main() {
  vec4 centre = texture(_MainTex, v_uv);
  vec2 velocity = _BlurVelocity.xy + (v_uv - vec2(0.5)) * _BlurVelocity.z;
  int n = int(clamp(_Samples, 1.0, 12.0));
  vec3 sum = centre.rgb;
  float weight = 1.0;
  for (int i = 1; i < 12; ++i) {
    if (i >= n) break;
    vec4 s = texture(_MainTex, v_uv - velocity * (float(i) / float(n) - 0.5));
    sum += s.rgb * s.a;  // sharp objects do not bleed into their surroundings
    weight += s.a;
  }
  fragColor = vec4(mix(centre.rgb, sum / weight, centre.a), 1.0);
}
)";

}  // namespace

// Needs a current GL context, as does the destructor, since both make GL calls straight away.
GlBlitter::GlBlitter() {
  glGenVertexArrays(1, &vao_);
  copy_ = Build(kCopy);
  radialBlur_ = Build(kRadialBlur);
  radialComposite_ = Build(kRadialComposite);
  motionBlur_ = Build(kMotionBlur);
}

GlBlitter::~GlBlitter() {
  for (Program* p : {&copy_, &radialBlur_, &radialComposite_, &motionBlur_})
    if (p->id != 0) glDeleteProgram(p->id);
  glDeleteVertexArrays(1, &vao_);
}

GlBlitter::Program GlBlitter::Build(const char* fragmentMain) {
  std::string error;
  Program p;
  p.id = LinkProgram(kVertex, std::string(kCommon) + fragmentMain, error);
  if (p.id == 0) throw GlWindowError("An image effect shader failed: " + error);
  // A uniform the linked program does not use gets location -1, which glUniform calls ignore. That
  // lets Blit set the same list on whichever program was chosen.
  p.mainTex = glGetUniformLocation(p.id, "_MainTex");
  p.sourceTexture = glGetUniformLocation(p.id, "_SourceTexture");
  p.samples = glGetUniformLocation(p.id, "_Samples");
  p.effectAmount = glGetUniformLocation(p.id, "_EffectAmount");
  p.radius = glGetUniformLocation(p.id, "_Radius");
  p.velocity = glGetUniformLocation(p.id, "_BlurVelocity");
  return p;
}

// A radial blur takes two commands: pass 0 makes the streaks, and another pass number lays them
// over the sharp picture. A missing material or an unknown shader name falls back to the copy.
const GlBlitter::Program& GlBlitter::Choose(const BlitCommand& command) const {
  if (command.material == nullptr) return copy_;
  const std::string& shader = command.material->shaderName();
  if (shader == "RadialBlur") return command.pass == 0 ? radialBlur_ : radialComposite_;
  if (shader == "CameraMotionBlur") return motionBlur_;
  return copy_;
}

void GlBlitter::Blit(const BlitCommand& command, GlResources& resources, GLuint screenFramebuffer, int screenWidth,
                     int screenHeight) {
  // Static, so the names are turned into ids once, on the first call.
  static const int kSamples = Shader::PropertyToID("_Samples");
  static const int kEffectAmount = Shader::PropertyToID("_EffectAmount");
  static const int kRadius = Shader::PropertyToID("_Radius");
  static const int kSourceTexture = Shader::PropertyToID("_SourceTexture");
  static const int kVelocity = Shader::PropertyToID("_BlurVelocity");

  const Program& program = Choose(command);
  const bool toScreen = command.destination == nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, toScreen ? screenFramebuffer : resources.Framebuffer(command.destination));
  glViewport(0, 0, toScreen ? screenWidth : command.destination->width, toScreen ? screenHeight : command.destination->height);
  // Depth testing, blending or culling left on from the scene could reject the triangle or mix it
  // with the old contents.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(program.id);

  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, resources.Texture(std::shared_ptr<Texture>(command.source)));
  glUniform1i(program.mainTex, 0);
  // Without a material the copy program runs, and it reads nothing but _MainTex.
  if (const Material* m = command.material) {
    // The shaders clamp the count to their loop bounds, 16 for the radial blur and 12 for the
    // motion blur. Four samples at an amount of 0.2 read at 0, 0.05, 0.1 and 0.15 of the way to
    // the middle.
    glUniform1f(program.samples, m->GetFloat(kSamples));
    glUniform1f(program.effectAmount, m->GetFloat(kEffectAmount));
    // With a radius of 0.2 the composite stays sharp up to 0.2 from the middle and reaches its
    // full blur at 0.55.
    glUniform1f(program.radius, m->GetFloat(kRadius));
    const Vector4 velocity = m->GetVector(kVelocity);
    glUniform4f(program.velocity, velocity.x, velocity.y, velocity.z, velocity.w);
    // The composite reads two pictures at once, so the sharp one goes to unit 1 while the blurred
    // one stays on unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, resources.Texture(m->GetTexture(kSourceTexture)));
    glUniform1i(program.sourceTexture, 1);
  }
  glBindVertexArray(vao_);
  // The array object holds no attributes; the corners come from gl_VertexID. Indices 0, 1 and 2
  // give (-1, -1), (3, -1) and (-1, 3), a triangle that covers the whole clip square.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  // Depth testing and depth writes come back on and unit 0 is active again. Blending and culling
  // stay off, and the framebuffer, viewport and program stay as set here, so later drawing has to
  // choose its own.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
