/*
 * Paints the sky with its own program and one triangle large enough to cover the viewport. The
 * constructor links the program and looks up its uniforms once; Draw turns the camera's matrices
 * into a corner direction and two spans, which the vertex stage spreads over the pixels. The
 * fragment stage computes the colour from that direction and the environment's values, so no
 * texture or vertex buffer is read. Building, drawing and destroying all need the GL context to be
 * current.
 */
#include "engine/render/gl/gl_sky.h"

#include <string>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_window.h"

namespace engine {
namespace {

// The view direction of each pixel: corner + uv.x * right + uv.y * up (world space).
constexpr const char* kVertex = R"(#version 300 es
uniform vec3 u_corner;
uniform vec3 u_right;
uniform vec3 u_up;
out vec3 v_direction;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_direction = u_corner + u_right * p.x + u_up * p.y;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Later layers cover earlier ones: gradient, glow, sun disc, clouds, far hills, near hills,
// ground, fog. The disc fades in between s = 0.9993 and 0.9996, about 2.1 to 1.6 degrees from the
// sun's centre. Adding 0.08 to h keeps the cloud plane finite near the horizon, where the clouds
// also fade out. Fbm stays within 0 to 1, so the far ridge reaches at most 0.05 * 1.25 = 0.0625,
// below the 0.07 test; taller hills would need that limit raised.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 v_direction;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_sun;  // towards the sun
uniform vec3 u_sunColor;
uniform vec3 u_backdrop;
uniform float u_clouds;
uniform float u_seed;
uniform vec3 u_fogColor;
uniform float u_fogAmount;
out vec4 fragColor;

// Arithmetic hash: no sin, cheap on every GPU.
float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx + u_seed) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
float Fbm(vec2 p) { return Noise(p) * 0.65 + Noise(p * 2.03) * 0.35; }

// Height above the horizon (as a slope) of a hill range at this azimuth.
float Ridge(float azimuth, float scale, float height, float offset) {
  float n = Fbm(vec2(azimuth * scale + offset, offset * 3.0));
  return height * (0.25 + n);
}

void main() {
  vec3 d = normalize(v_direction);
  float h = d.y;
  vec3 sky = mix(u_horizon, u_zenith, pow(clamp(h, 0.0, 1.0), 0.55));
  float s = max(dot(d, u_sun), 0.0);
  sky += u_sunColor * (pow(s, 12.0) * 0.25 + pow(s, 300.0) * 0.6);
  sky = mix(sky, vec3(1.0, 0.98, 0.9), smoothstep(0.9993, 0.9996, s));

  if (h > 0.0 && u_clouds > 0.0) {
    vec2 plane = d.xz / (h + 0.08) * 1.3;
    float n = Fbm(plane + vec2(u_seed * 5.0, 0.0));
    float cover = smoothstep(1.0 - u_clouds, 1.15 - u_clouds * 0.6, n) * smoothstep(0.0, 0.12, h);
    vec3 cloud = mix(vec3(0.93, 0.95, 0.98), vec3(1.0), pow(s, 4.0)) * (0.85 + 0.15 * n);
    sky = mix(sky, cloud, cover * 0.9);
  }

  if (h < 0.07) {  // the hills stay low on the horizon
    float azimuth = atan(d.z, d.x);
    vec3 far = mix(u_backdrop, u_horizon, 0.55);
    if (h < Ridge(azimuth, 2.5, 0.05, 1.7 + u_seed)) sky = far;
    if (h < Ridge(azimuth, 5.0, 0.032, 9.3 + u_seed)) sky = mix(u_backdrop, u_horizon, 0.2) * (0.9 + 0.1 * Noise(vec2(azimuth * 40.0, h * 60.0)));
    if (h < 0.0) sky = mix(u_backdrop, u_horizon, 0.15) * 0.9;
  }
  sky = mix(sky, u_fogColor, u_fogAmount * (1.0 - smoothstep(0.0, 0.25, h)));
  fragColor = vec4(sky, 1.0);
}
)";

}  // namespace

GlSky::GlSky() {
  std::string error;
  program_ = LinkProgram(kVertex, kFragment, error);
  // A constructor that throws doesn't get its destructor run, so this check comes before the
  // vertex array is made.
  if (program_ == 0) throw GlWindowError("The sky shader failed: " + error);
  // Stays empty: the vertex stage makes its positions from gl_VertexID.
  glGenVertexArrays(1, &vao_);
  corner_ = glGetUniformLocation(program_, "u_corner");
  right_ = glGetUniformLocation(program_, "u_right");
  up_ = glGetUniformLocation(program_, "u_up");
  zenith_ = glGetUniformLocation(program_, "u_zenith");
  horizon_ = glGetUniformLocation(program_, "u_horizon");
  sun_ = glGetUniformLocation(program_, "u_sun");
  sunColor_ = glGetUniformLocation(program_, "u_sunColor");
  backdrop_ = glGetUniformLocation(program_, "u_backdrop");
  clouds_ = glGetUniformLocation(program_, "u_clouds");
  seed_ = glGetUniformLocation(program_, "u_seed");
  fogColor_ = glGetUniformLocation(program_, "u_fogColor");
  fogAmount_ = glGetUniformLocation(program_, "u_fogAmount");
}

GlSky::~GlSky() {
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
}

// The target, viewport and depth test are left as the caller set them. The triangle lies at depth
// 1.0, so over a depth buffer cleared to 1 the test must let equal depths pass or no sky appears.
// On return blending and culling are off, whatever they were before.
void GlSky::Draw(const CameraPass& pass, const FrameEnvironment& e) {
  // The camera's basis from its view; the frustum's half sizes at unit distance from the projection.
  const Matrix4x4 cameraToWorld = pass.view.Inverse();
  const Vector3 forward = cameraToWorld.MultiplyVector(Vector3::forward).Normalized();
  const Vector3 right = cameraToWorld.MultiplyVector(Vector3::right).Normalized();
  const Vector3 up = cameraToWorld.MultiplyVector(Vector3::up).Normalized();
  // The projection's diagonal holds the inverse half sizes: a 60 degree vertical view has 1.732
  // there, so halfHeight is 0.577. This expects a perspective projection with neither entry zero.
  const float halfWidth = 1.0f / pass.projection.GetRow(0).x;
  const float halfHeight = 1.0f / pass.projection.GetRow(1).y;
  // The direction through the bottom-left of the view. The spans are full sizes, so uv (0.5, 0.5)
  // comes back to forward and (1, 1) is the top-right.
  const Vector3 corner = forward - right * halfWidth - up * halfHeight;
  const Vector3 across = right * (2.0f * halfWidth), upward = up * (2.0f * halfHeight);
  // The shader wants the direction towards the sun, the opposite of the light's travel.
  const Vector3 sun = -e.lightDirection;
  const bool fog = e.fogMode != FrameEnvironment::Fog::Off;

  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // The sky must not write depth; writing is turned on again at the end, since a later depth clear
  // would otherwise do nothing.
  glDepthMask(GL_FALSE);
  glUseProgram(program_);
  glUniform3f(corner_, corner.x, corner.y, corner.z);
  glUniform3f(right_, across.x, across.y, across.z);
  glUniform3f(up_, upward.x, upward.y, upward.z);
  glUniform3f(zenith_, e.skyColor.r, e.skyColor.g, e.skyColor.b);
  glUniform3f(horizon_, e.skyHorizonColor.r, e.skyHorizonColor.g, e.skyHorizonColor.b);
  glUniform3f(sun_, sun.x, sun.y, sun.z);
  glUniform3f(sunColor_, e.lightColor.r, e.lightColor.g, e.lightColor.b);
  glUniform3f(backdrop_, e.backdropColor.r, e.backdropColor.g, e.backdropColor.b);
  glUniform1f(clouds_, e.cloudiness);
  glUniform1f(seed_, e.backdropSeed);
  glUniform3f(fogColor_, e.fogColor.r, e.fogColor.g, e.fogColor.b);
  // Held to 0.7 so that some of the sky's own colour shows at the horizon even in fog.
  glUniform1f(fogAmount_, fog ? 0.7f : 0.0f);
  glBindVertexArray(vao_);
  // Vertices 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), a triangle reaching clip coordinate 3
  // and so covering the whole view without a diagonal seam.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
