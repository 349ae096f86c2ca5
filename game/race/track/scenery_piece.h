#pragma once
// One piece of scenery beside the road (a tree, a rock, a building, a barrier), placed by the track
// baker under the level root's "Scenery" child. Plain data with no behaviour: the game's level
// dressing turns the pieces into meshes, so a headless race never pays for them.
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace game {

enum class SceneryKind { Tree = 0, Rock = 1, Building = 2, Barrier = 3 };

struct SceneryKindInfo {
  SceneryKind kind;
  std::string_view name;
  int variants;           // shapes of this kind, 0..variants-1
  float footprintRadius;  // metres round the origin, seen from above, that every shape stays inside at scale 1
};

// Every kind, in the order of SceneryKind.
std::span<const SceneryKindInfo> SceneryKinds();
// Null for a kind outside SceneryKind (a damaged template).
const SceneryKindInfo* FindSceneryKind(SceneryKind kind);
std::optional<SceneryKind> SceneryKindByName(std::string_view name);

class SceneryPiece final : public engine::Component {
 public:
  SceneryKind kind = SceneryKind::Tree;
  int variant = 0;
  // Multiplies the shape's own colours; a building's walls take it as it is.
  engine::Color color = engine::Color::white;
  float scale = 1.0f;

  template <class V>
  void visit(V& v) {
    v("kind", kind);
    v("variant", variant);
    v("color", color);
    v("scale", scale);
  }
};

// The pieces and the level's ground colour (scenery_ground.h).
void RegisterSceneryComponents();

}  // namespace game
