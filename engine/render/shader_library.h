#pragma once
// The game's shaders by name. A material names its shader; a name not listed here draws as "Lit".
//   "Lit"          vertex colour x _Color x _MainTex, sun + ambient, fog.
//   "Road"         "Lit" darkened by the track shadow strip (_RaceTrackShadowMap at d / _TrackLength,
//                  with the track distance d in metres in the mesh's uv.x).
//   "CarBody"      "Lit" with a sky reflection turned by _ReflectionRotationMatrixRow1..3 and the
//                  shadow strip at _RaceTrackShadowMapU / _TrackLength.
//   "Unlit"        vertex colour x _Color x _MainTex, no light, no fog.
//   "Transparent"  "Unlit" blended by alpha, drawn after the opaque ones, back to front.
//   "Lines"        vertex colour lines (debug lines).
#include <cstdint>
#include <string_view>

#include "engine/render/render_backend.h"

namespace engine {

enum class ShaderId : uint8_t { Lit, Road, CarBody, Unlit, Transparent, Lines };

class ShaderLibrary {
 public:
  static constexpr int kCount = 6;
  static ShaderId Find(std::string_view name);
  static std::string_view NameOf(ShaderId id);
  static RenderQueue QueueOf(ShaderId id) {
    return id == ShaderId::Transparent || id == ShaderId::Lines ? RenderQueue::Transparent : RenderQueue::Opaque;
  }
};

}  // namespace engine
