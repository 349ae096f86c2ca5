/*
 * Writes a level's sky, hills and clouds into the current render settings, which are shared, so
 * the last level dressed decides them. Boss levels take fixed colours; others derive theirs from
 * the level's sky, fog and ground colours.
 */
#include "game/flow/level_look/level_sky.h"

#include <functional>
#include <string>

#include "engine/render/render_settings.h"
#include "game/flow/level_look/level_ground.h"

namespace game {
namespace {

constexpr engine::Color kArenaZenith{0.16f, 0.08f, 0.28f, 1.0f};
constexpr engine::Color kArenaHorizon{0.95f, 0.38f, 0.18f, 1.0f};
constexpr engine::Color kArenaHills{0.12f, 0.07f, 0.12f, 1.0f};

// 0..1 from the level's name: the same level always gets the same skyline.
float NameFraction(const std::string& name, unsigned salt) {
  // The salt gives one name independent-looking values for hills and clouds. A remainder of 250
  // gives 0.25, and the result stays below 1.
  const size_t hash = std::hash<std::string>{}(name) ^ (salt * 0x9E3779B9u);
  return static_cast<float>(hash % 1000u) / 1000.0f;
}

}  // namespace

void DressSky(LevelPrefabConfig& level, const LevelConfig& config) {
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.skyGradient = true;
  settings.backdropSeed = NameFraction(config.levelPrefabName, 1u) * 10.0f;
  if (config.bossLevel) {
    settings.skyboxColor = kArenaZenith;
    settings.skyHorizonColor = kArenaHorizon;
    settings.backdropColor = kArenaHills;
    settings.cloudiness = 0.55f;
    return;
  }
  const engine::Color sky = config.skyBoxMaterial;
  // Without fog the horizon is the sky colour moved 60% towards white.
  settings.skyHorizonColor = config.fogEnabled ? config.fogColor : engine::Color::Lerp(sky, engine::Color::white, 0.6f);
  const engine::Color ground = LevelGroundColor(level);
  // Far hills: the ground's hue, darker, under the blue of the air between.
  settings.backdropColor = engine::Color::Lerp(ground * 0.7f, sky, 0.45f);
  // The blend mixes alpha as well, so it is set back to opaque.
  settings.backdropColor.a = 1.0f;
  settings.cloudiness = 0.3f + 0.3f * NameFraction(config.levelPrefabName, 2u);
}

}  // namespace game
