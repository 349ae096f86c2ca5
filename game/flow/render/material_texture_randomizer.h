#pragma once
// Gives a shared scenery material a random texture of a list while enabled, and its own back when
// disabled; every object on that material changes together. Draws from the cosmetic stream.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace game {

class MaterialTextureRandomizer final : public engine::Component {
 public:
  // Sets the material and remembers its texture to put back.
  void SetMaterial(std::shared_ptr<engine::Material> material);
  // A texture of the list; an empty list keeps the material as it is.
  void Randomize();
  void Revert();

  std::shared_ptr<engine::Material> mat;
  std::vector<std::shared_ptr<engine::Texture>> textures;
  std::shared_ptr<engine::Texture> defaultTexture;

 protected:
  void OnEnable() override { Randomize(); }
  void OnDisable() override { Revert(); }
};

}  // namespace game
