#pragma once
// Paints a scenery renderer in a colour of a palette when enabled. Pickers share the set of taken
// colours, so pickers on screen together differ until the palette is used up; then it starts over.
// Draws from the cosmetic random stream, so a race stays the same whatever the colours.
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"

namespace game {

enum class ColorPropertyChangeMethodType { CreateMaterialInstance = 0, UseMaterialPropertyBlock = 1 };

class RandomColorPicker final : public engine::Component {
 public:
  // The colours taken by the enabled pickers of the program.
  static std::set<int>& UsedColorIndices();

  engine::Ref<engine::MeshRenderer> meshRenderer;
  ColorPropertyChangeMethodType colorChangeMethodType = ColorPropertyChangeMethodType::UseMaterialPropertyBlock;
  std::string colorPropertyName = "_Color";
  int materialIndex = 0;
  std::vector<engine::Color> colors;
  int selectedColorIndex = -1;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPick() const;
  void Pick();
  void Apply();
};

}  // namespace game
