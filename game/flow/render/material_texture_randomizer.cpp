/*
 * Swaps a material's main texture for a randomly drawn one and puts the remembered one back.
 */
#include "game/flow/render/material_texture_randomizer.h"

#include "engine/core/random.h"

namespace game {

void MaterialTextureRandomizer::SetMaterial(std::shared_ptr<engine::Material> material) {
  mat = std::move(material);
  // Remembers whatever the material shows now, so call this before Randomize; otherwise a random
  // texture becomes the default.
  defaultTexture = mat != nullptr ? mat->mainTexture() : nullptr;
}

void MaterialTextureRandomizer::Randomize() {
  if (mat == nullptr || textures.empty()) return;
  mat->SetMainTexture(textures[static_cast<size_t>(engine::Random::Cosmetic().Range(0, static_cast<int>(textures.size())))]);
}

void MaterialTextureRandomizer::Revert() {
  if (mat != nullptr) mat->SetMainTexture(defaultTexture);
}

}  // namespace game
