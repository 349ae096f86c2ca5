/*
 * Gives a renderer a random colour from a list while avoiding colours already taken by other
 * pickers. On enable, CanPick checks the set-up, Pick chooses an index and Apply writes the
 * colour; on disable the index is freed. The taken indices live in one set shared by all pickers,
 * whatever their colour lists.
 */
#include "game/flow/render/random_color_picker.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace game {

std::set<int>& RandomColorPicker::UsedColorIndices() {
  static std::set<int> used;
  return used;
}

// Pick and Apply index and dereference without checks of their own, so they rely on this having
// returned true.
bool RandomColorPicker::CanPick() const {
  if (colors.empty()) {
    engine::Log::Error("[RandomColorPicker] colors array is empty");
    return false;
  }
  const engine::MeshRenderer* renderer = meshRenderer.get();
  if (renderer == nullptr) {
    engine::Log::Error("[RandomColorPicker] meshRenderer is not assigned");
    return false;
  }
  // The index matters only when a material is copied; the property block path does not use it.
  if (colorChangeMethodType == ColorPropertyChangeMethodType::CreateMaterialInstance &&
      (materialIndex < 0 || materialIndex >= static_cast<int>(renderer->sharedMaterials().size()))) {
    engine::Log::Error("[RandomColorPicker] materialIndex is not correct");
    return false;
  }
  return true;
}

void RandomColorPicker::Pick() {
  std::set<int>& used = UsedColorIndices();
  // Once as many indices are taken as there are colours, the round starts again. This also
  // guarantees a candidate below: fewer taken indices than colours leaves at least one free.
  if (used.size() >= colors.size()) used.clear();
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(colors.size()); ++i)
    if (used.count(i) == 0) candidates.push_back(i);
  // Draws a position in the candidates, not a colour index: with four colours and 0 and 2 taken,
  // the candidates are 1 and 3.
  selectedColorIndex = candidates[static_cast<size_t>(engine::Random::Cosmetic().Range(0, static_cast<int>(candidates.size())))];
  used.insert(selectedColorIndex);
}

void RandomColorPicker::Apply() {
  engine::MeshRenderer& renderer = *meshRenderer.get();
  const engine::Color color = colors[static_cast<size_t>(selectedColorIndex)];
  const int property = engine::Shader::PropertyToID(colorPropertyName);
  if (colorChangeMethodType == ColorPropertyChangeMethodType::UseMaterialPropertyBlock) {
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    block.SetColor(property, color);
    renderer.SetPropertyBlock(block);
    return;
  }
  std::vector<std::shared_ptr<engine::Material>> materials = renderer.sharedMaterials();
  // Colours a copy and replaces just this slot, so other objects using the shared material keep
  // their colour.
  auto copy = std::make_shared<engine::Material>(*materials[static_cast<size_t>(materialIndex)]);
  copy->SetColor(property, color);
  materials[static_cast<size_t>(materialIndex)] = std::move(copy);
  renderer.SetMaterials(std::move(materials));
}

void RandomColorPicker::OnEnable() {
  if (!CanPick()) return;
  Pick();
  Apply();
}

void RandomColorPicker::OnDisable() {
  // A negative index means nothing was picked, so there is nothing to free.
  if (selectedColorIndex >= 0) UsedColorIndices().erase(selectedColorIndex);
}

}  // namespace game
