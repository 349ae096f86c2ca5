/*
 * Copies a level's lighting into the current render settings.
 */
#include "game/data/catalogues/level_config.h"

namespace game {

void LevelConfig::ApplyLightingSettings() const {
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.skyboxColor = skyBoxMaterial;
  settings.ambientEquatorColor = ambientColor;
  settings.customReflection = environmentReflections;
  settings.fog = fogEnabled;
  // Without fog, the mode, colour and distances keep their earlier values, as the fog flag is
  // already off.
  if (!fogEnabled) return;
  settings.fogMode = fogMode;
  settings.fogColor = fogColor;
  settings.fogStartDistance = fogStartDistance;
  settings.fogEndDistance = fogEndDistance;
}

}  // namespace game
