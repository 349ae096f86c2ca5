#pragma once
// The scene's environment lighting: ambient light, fog and sky, as the current level sets them.
// Plain state; the renderer reads it each frame.
#include <string>

#include "engine/math/color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
  Color ambientEquatorColor{0.5f, 0.5f, 0.5f, 1.0f};
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  // The sky straight up; levels name it as their sky. Without `skyGradient` the sky is this one
  // colour.
  Color skyboxColor{0.5f, 0.7f, 0.95f, 1.0f};
  // A dressed level's sky: from `skyboxColor` overhead to `skyHorizonColor` at the horizon, the sun
  // disc in the light's direction, clouds (`cloudiness` 0..1 of the sky) and a distant range of
  // hills in `backdropColor`, shaped by `backdropSeed`.
  bool skyGradient = false;
  Color skyHorizonColor{0.85f, 0.91f, 0.97f, 1.0f};
  Color backdropColor{0.45f, 0.55f, 0.62f, 1.0f};
  float cloudiness = 0.4f;
  float backdropSeed = 0.0f;
  // Resource path of the reflection cube map; empty: the sky's own.
  std::string customReflection;

  // The one record of the running game.
  static RenderSettings& Current();
  // Back to the values above (tests, scene changes that want a clean environment).
  static void Reset();
};

}  // namespace engine
