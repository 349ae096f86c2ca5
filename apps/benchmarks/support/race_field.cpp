/*
 * Overrides the opponent count by a JSON round trip: the level config is serialised, each level's
 * botsNumberOverride replaced, and the result loaded back into the same object.
 */
#include "apps/benchmarks/support/race_field.h"

#include "engine/serialize/record.h"
#include "game/data/the.h"

namespace benchmark_support {

void SetOpponentsOnEveryLevel(int opponents) {
  game::LevelsConfig& levels = game::The::LevelsConfig();
  engine::Json json = engine::ToJsonValue(levels);
  for (engine::Json& level : json["m_LevelConfigs"]) level["botsNumberOverride"] = {{"isActive", true}, {"value", opponents}};
  engine::FromJsonValue(json, levels);
}

}  // namespace benchmark_support
