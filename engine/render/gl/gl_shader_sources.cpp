/*
 * Builds the GLSL text for a ShaderId by joining string pieces. One vertex stage serves all ids; a
 * fragment shader is the shared header with its uniforms and helpers, then for roads and car
 * bodies the track shadow helper, then a main of its own. The pieces are compiled as one text, so
 * a main can call the helpers before it, and global names must not clash between pieces that are
 * joined. Nothing is cached: each call returns a new string.
 */
#include "engine/render/gl/gl_shader_sources.h"

namespace engine {
namespace {

// The normal goes through the inverse transpose of the model matrix so that uneven scale keeps it
// at right angles to the surface. Its length isn't kept, which is why the lit mains normalize
// v_normal. v_uv is tiled by _MainTex_ST, while v_meshUv stays raw because the road main reads
// distances from it.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
uniform vec4 _MainTex_ST;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_meshUv;
out vec4 v_color;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  v_worldPosition = world.xyz;
  v_normal = transpose(inverse(mat3(a_model))) * a_normal;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_meshUv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * world;
}
)";

// The #version line must be the first in a shader, so the text starts right after the bracket and
// this piece has to lead. Linear fog from start 50 to end 150 leaves half the colour at distance
// 100: (150 - 100) / 100 = 0.5; the max avoids a division by zero when both are equal.
// u_lightDirection points the way the light travels, so Lit negates it.
constexpr const char* kFragmentCommon = R"(#version 300 es
precision highp float;
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_meshUv;
in vec4 v_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_fogColor;
uniform vec4 u_fogParams;  // mode (0 off, 1 linear, 2 exponential, 3 exponential squared), density, start, end
uniform vec3 u_skyColor;
uniform float u_blurMask;  // 1 while drawing a picture for the motion blur
uniform float _Blur;       // 1: kept out of the motion blur
out vec4 fragColor;

// Opaque pixels carry how much the motion blur may smear them in alpha.
float OpaqueAlpha() { return u_blurMask > 0.5 ? 1.0 - _Blur : 1.0; }

vec3 ApplyFog(vec3 color) {
  float mode = u_fogParams.x;
  if (mode < 0.5) return color;
  float d = distance(v_worldPosition, u_cameraPosition);
  float visible;
  if (mode < 1.5) {
    visible = (u_fogParams.w - d) / max(u_fogParams.w - u_fogParams.z, 0.0001);
  } else if (mode < 2.5) {
    visible = exp(-u_fogParams.y * d);
  } else {
    float k = u_fogParams.y * d;
    visible = exp(-k * k);
  }
  return mix(u_fogColor, color, clamp(visible, 0.0, 1.0));
}

vec3 Lit(vec3 albedo, vec3 n) {
  float diffuse = max(dot(n, -u_lightDirection), 0.0);
  return albedo * (u_ambient + u_lightColor * diffuse);
}

vec4 Albedo() { return v_color * _Color * texture(_MainTex, v_uv); }
)";

// Distance becomes a texture coordinate: 250 on a track of length 1000 samples the strip at 0.25.
// A length of zero or less returns the albedo before the division.
constexpr const char* kTrackShadow = R"(
uniform sampler2D _RaceTrackShadowMap;
uniform float _TrackLength;
// The strip's colour darkens by its alpha; outside every shadow area it is transparent white.
vec3 TrackShadow(vec3 albedo, float distanceAlongTrack) {
  if (_TrackLength <= 0.0) return albedo;
  vec4 s = texture(_RaceTrackShadowMap, vec2(distanceAlongTrack / _TrackLength, 0.5));
  return albedo * mix(vec3(1.0), s.rgb, s.a);
}
)";

constexpr const char* kLitMain = R"(
void main() {
  vec4 albedo = Albedo();
  fragColor = vec4(ApplyFog(Lit(albedo.rgb, normalize(v_normal))), OpaqueAlpha());
}
)";

// The layers are painted in order, each over the last: worn lane, kerbs, lines, chequer. Shadow,
// light and fog follow, so that they change the markings too. Band limits such as -1.0 and 2.0 lie
// off the road, so only the other edge shows. Chequer is positive for white, negative for dark and
// 0 outside: 1 m past a line at across 0.1, floor(1.33) + floor(1.6) = 2 is even, so white.
constexpr const char* kRoadMain = R"(
uniform float _StartLineDistance;
uniform float _FinishLineDistance;

// 1 inside [a, b] with edges softened over a pixel, so the lines neither shimmer nor jag.
float Band(float x, float a, float b) {
  float w = max(fwidth(x), 1e-5);
  return clamp(min(x - a, b - x) / w + 0.5, 0.0, 1.0);
}

// A chequered band three metres long across the road at a line's distance (below 0: none).
float Chequer(float along, float across, float line) {
  if (line < 0.0) return 0.0;
  float inBand = Band(along, line - 1.5, line + 1.5);
  float cell = mod(floor((along - line) / 0.75) + floor(across * 16.0), 2.0);
  return inBand * (cell < 0.5 ? 1.0 : -1.0);
}

void main() {
  vec4 albedo = Albedo();
  float along = v_meshUv.x, across = v_meshUv.y;
  // A slightly darker, worn racing line either side of the middle.
  vec3 surface = albedo.rgb * (1.0 - 0.06 * Band(abs(across - 0.5), 0.05, 0.22));
  // Kerbs on bends (the mesh's alpha says how tight the bend is): red and white blocks of 2 m.
  float kerb = max(Band(across, -1.0, 0.035), Band(across, 0.965, 2.0)) * step(0.5, v_color.a);
  vec3 kerbColour = mod(floor(along / 2.0), 2.0) < 1.0 ? vec3(0.78, 0.1, 0.08) : vec3(0.92);
  surface = mix(surface, kerbColour, kerb);
  // White edge lines and the dashed centre line (4 m dashes, 5 m gaps).
  float edges = max(Band(across, 0.045, 0.06), Band(across, 0.94, 0.955));
  float dash = Band(abs(across - 0.5), -1.0, 0.006) * Band(fract(along / 9.0), 0.0, 0.45);
  surface = mix(surface, vec3(0.9), max(edges, dash) * 0.9);
  float chequer = Chequer(along, across, _StartLineDistance) + Chequer(along, across, _FinishLineDistance);
  if (chequer != 0.0) surface = chequer > 0.0 ? vec3(0.92) : vec3(0.08);
  vec3 shaded = TrackShadow(surface, along);
  fragColor = vec4(ApplyFog(Lit(shaded, normalize(v_normal))), OpaqueAlpha());
}
)";

// Reflection grows towards grazing angles: with _Reflectivity 0.2, fresnel is 0.2 seen head-on and
// 1.0 edge-on. It is then scaled by 0.8 on full paint or 0.3 on trim, giving 0.16 or 0.06 head-on.
// The track shadow is read at one uniform position, so the whole body darkens evenly. It is
// applied to the base only; the reflection and the sun's highlight come after it and are not
// dimmed.
constexpr const char* kCarBodyMain = R"(
uniform float _RaceTrackShadowMapU;
uniform float _Reflectivity;
uniform vec4 _ReflectionRotationMatrixRow1;
uniform vec4 _ReflectionRotationMatrixRow2;
uniform vec4 _ReflectionRotationMatrixRow3;

// The level's sky as a gradient: sky colour above, a pale horizon, the ground dark below.
vec3 SkyReflection(vec3 r) {
  vec3 turned = vec3(dot(_ReflectionRotationMatrixRow1.xyz, r), dot(_ReflectionRotationMatrixRow2.xyz, r),
                     dot(_ReflectionRotationMatrixRow3.xyz, r));
  vec3 horizon = mix(u_skyColor, vec3(1.0), 0.55);
  vec3 ground = u_ambient * 0.5;
  vec3 sky = turned.y >= 0.0 ? mix(horizon, u_skyColor, smoothstep(0.0, 0.5, turned.y))
                             : mix(horizon, ground, smoothstep(0.0, 0.25, -turned.y));
  // Soft bands that drift over the paint as the rotation turns.
  return sky * (0.85 + 0.15 * sin(turned.x * 6.0 + turned.z * 4.0));
}

void main() {
  // The vertex alpha marks the paint: lights, glass, grille and trim keep their own colours.
  float paint = v_color.a;
  vec3 albedo = mix(v_color.rgb, v_color.rgb * _Color.rgb, paint) * texture(_MainTex, v_uv).rgb;
  vec3 n = normalize(v_normal);
  vec3 view = normalize(v_worldPosition - u_cameraPosition);
  vec3 r = reflect(view, n);
  vec3 base = TrackShadow(Lit(albedo, n), _RaceTrackShadowMapU);
  float fresnel = _Reflectivity + (1.0 - _Reflectivity) * pow(1.0 - max(dot(-view, n), 0.0), 5.0);
  vec3 color = mix(base, SkyReflection(r), clamp(fresnel, 0.0, 1.0) * mix(0.3, 0.8, paint));
  color += u_lightColor * pow(max(dot(r, -u_lightDirection), 0.0), 48.0) * 0.6;
  fragColor = vec4(ApplyFog(color), OpaqueAlpha());
}
)";

// Takes no light or fog, but its alpha still carries the blur mask.
constexpr const char* kUnlitMain = R"(
void main() { fragColor = vec4(Albedo().rgb, OpaqueAlpha()); }
)";

// Alpha is the real opacity here, for blending, so the blur mask isn't written.
constexpr const char* kTransparentMain = R"(
void main() { fragColor = Albedo(); }
)";

constexpr const char* kLinesMain = R"(
void main() { fragColor = v_color; }
)";

}  // namespace

std::string VertexShaderSource(ShaderId) { return kVertex; }

std::string FragmentShaderSource(ShaderId id) {
  std::string source = kFragmentCommon;
  switch (id) {
    case ShaderId::Lit:
      return source + kLitMain;
    case ShaderId::Road:
      // The shadow helper goes before the main, because GLSL needs a function declared before it
      // is called.
      return source + kTrackShadow + kRoadMain;
    case ShaderId::CarBody:
      return source + kTrackShadow + kCarBodyMain;
    case ShaderId::Unlit:
      return source + kUnlitMain;
    case ShaderId::Transparent:
      return source + kTransparentMain;
    case ShaderId::Lines:
      return source + kLinesMain;
  }
  // Reached only when no case matches the id, which then gets the lit main.
  return source + kLitMain;
}

}  // namespace engine
