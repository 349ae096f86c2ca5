/*
 * Holds one constant table of scenery kinds and answers lookups by kind or name with a linear
 * scan.
 */
#include "game/race/track/scenery_piece.h"

#include <array>

#include "engine/resources/template_fields.h"
#include "game/race/track/scenery_ground.h"

namespace game {
namespace {

// Rows follow the enum's order, which SceneryKinds promises its callers.
constexpr std::array<SceneryKindInfo, 4> kKinds = {{
    {SceneryKind::Tree, "Tree", 6, 2.4f},
    {SceneryKind::Rock, "Rock", 5, 1.5f},
    {SceneryKind::Building, "Building", 4, 7.5f},
    {SceneryKind::Barrier, "Barrier", 1, 2.1f},
}};

}  // namespace

std::span<const SceneryKindInfo> SceneryKinds() { return kKinds; }

// Compares the stored kind instead of indexing, so a value of 7 gives null, not a read past the
// table.
const SceneryKindInfo* FindSceneryKind(SceneryKind kind) {
  for (const SceneryKindInfo& info : kKinds)
    if (info.kind == kind) return &info;
  return nullptr;
}

// The match is exact and case-sensitive: "tree" finds nothing.
std::optional<SceneryKind> SceneryKindByName(std::string_view name) {
  for (const SceneryKindInfo& info : kKinds)
    if (info.name == name) return info.kind;
  return std::nullopt;
}

void RegisterSceneryComponents() {
  engine::RegisterTemplateComponent<SceneryPiece>("SceneryPiece");
  engine::RegisterTemplateComponent<SceneryGround>("SceneryGround");
}

}  // namespace game
