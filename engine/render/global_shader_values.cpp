/*
 * Keeps one process-wide set of shader values behind static accessors. Every call goes through
 * Current(), so writers and readers meet in the same object without passing it around.
 */
#include "engine/render/global_shader_values.h"

#include <unordered_map>

namespace engine {
namespace {

struct Values {
  std::unordered_map<int, std::shared_ptr<Texture>> textures;
  std::unordered_map<int, float> floats;
  int maxTextureWidth = GlobalShaderValues::kDefaultMaxTextureWidth;
};

// Built on the first call, so it is ready even when other static initialization uses it.
Values& Current() {
  static Values values;
  return values;
}

}  // namespace

void GlobalShaderValues::SetGlobalTexture(int propertyId, std::shared_ptr<Texture> texture) {
  Current().textures[propertyId] = std::move(texture);
}

std::shared_ptr<Texture> GlobalShaderValues::GetGlobalTexture(int propertyId) {
  const auto& textures = Current().textures;
  // find instead of operator[], so asking for an unset ID adds no entry.
  const auto it = textures.find(propertyId);
  return it != textures.end() ? it->second : nullptr;
}

void GlobalShaderValues::SetGlobalFloat(int propertyId, float value) { Current().floats[propertyId] = value; }

float GlobalShaderValues::GetGlobalFloat(int propertyId) {
  const auto& floats = Current().floats;
  const auto it = floats.find(propertyId);
  return it != floats.end() ? it->second : 0.0f;
}

int GlobalShaderValues::MaxTextureWidth() { return Current().maxTextureWidth; }

// Zero or a negative width restores the default 2048.
void GlobalShaderValues::SetMaxTextureWidth(int width) { Current().maxTextureWidth = width > 0 ? width : kDefaultMaxTextureWidth; }

// Also drops the reported texture width, so the renderer has to set it again afterwards.
void GlobalShaderValues::Clear() { Current() = Values{}; }

}  // namespace engine
