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
  // Our sky is one plain colour; levels name it as their sky.
  Color skyboxColor{0.5f, 0.7f, 0.95f, 1.0f};
  // Resource path of the reflection cube map; empty: the sky's own.
  std::string customReflection;

  // The one record of the running game.
  static RenderSettings& Current();
  // Back to the values above (tests, scene changes that want a clean environment).
  static void Reset();
};

}  // namespace engine
