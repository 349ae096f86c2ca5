#pragma once
// Values every shader can read (global textures and floats by property ID), and the largest texture
// width the device takes, which the renderer sets once it knows it. The game writes; the renderer
// reads when it draws.
#include <memory>

#include "engine/render/texture.h"

namespace engine {

class GlobalShaderValues {
 public:
  // The previous texture under the ID is released here (the store holds the only engine reference).
  static void SetGlobalTexture(int propertyId, std::shared_ptr<Texture> texture);
  // Null when none was set.
  static std::shared_ptr<Texture> GetGlobalTexture(int propertyId);
  static void SetGlobalFloat(int propertyId, float value);
  // 0 when none was set.
  static float GetGlobalFloat(int propertyId);

  // The OpenGL ES 3.0 guaranteed minimum until the renderer reports the device's own.
  static constexpr int kDefaultMaxTextureWidth = 2048;
  static int MaxTextureWidth();
  static void SetMaxTextureWidth(int width);

  // Forgets every value (a fresh run, or a test).
  static void Clear();
};

}  // namespace engine
