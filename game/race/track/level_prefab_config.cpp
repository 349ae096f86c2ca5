/*
 * Turns a loaded level template into the current level object and makes its track available to the
 * race. The boot path and the asynchronous path both end in Adopt, which instantiates the
 * template, stores its component as current and then bakes the shadow strip. Baking asks for the
 * slice map, so the first publish is also what checks the slices and builds the map. That map
 * stays cached until the slices are replaced or the component is disabled. A failed load publishes
 * an empty track, so shaders don't go on sampling the previous level's strip.
 */
#include "game/race/track/level_prefab_config.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/render/global_shader_values.h"
#include "engine/render/shader.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template_fields.h"
#include "game/data/parameters/global_game_parameters.h"
#include "game/race/track/race_track_shadow_map_baking_utility.h"
#include "game/race/track/road_surface.h"
#include "game/race/track/scenery_piece.h"
#include "game/race/track/track_wall_volume.h"

namespace game {

engine::Ref<LevelPrefabConfig> LevelPrefabConfig::s_Current;

namespace {

int ShadowMapPropertyId() {
  static const int id = engine::Shader::PropertyToID("_RaceTrackShadowMap");
  return id;
}

int TrackLengthPropertyId() {
  static const int id = engine::Shader::PropertyToID("_TrackLength");
  return id;
}

// Strip and length come from the same map, so they describe the same track; a null map gives the 1
// x 1 white strip and a length of 0.
void Publish(const RoadSlicesMap* map, const std::vector<const ShadowArea*>& areas) {
  engine::GlobalShaderValues::SetGlobalTexture(
      ShadowMapPropertyId(), RaceTrackShadowMapBakingUtility::CalculateShadowMap(
                                 map, areas, engine::GlobalShaderValues::MaxTextureWidth()));
  engine::GlobalShaderValues::SetGlobalFloat(TrackLengthPropertyId(), map != nullptr ? map->TrackLength() : 0.0f);
}

}  // namespace

// The old map is disposed before the slices it was built from are replaced, and pointers handed
// out by GetRoadSlicesMap dangle afterwards. Clearing the checked flag makes the next request test
// the new slices, even if the old ones were rejected.
void LevelPrefabConfig::SetRoadSlices(std::vector<RoadSlice> slices) {
  if (m_RoadSlicesMap) m_RoadSlicesMap->Dispose();
  m_RoadSlicesMap.reset();
  roadSlices = std::move(slices);
  slicesChecked_ = false;
}

RoadSlicesMap* LevelPrefabConfig::GetRoadSlicesMap() {
  if (m_RoadSlicesMap) return m_RoadSlicesMap.get();
  if (!slicesChecked_) {
    // Set whatever the check finds, so a level with bad slices is checked and logged once and
    // later calls go straight to the null return.
    slicesChecked_ = true;
    const std::string fault = RoadSlicesMap::FindBakedSlicesFault(roadSlices);
    slicesUsable_ = fault.empty();
    if (!slicesUsable_)
      engine::Log::Error(engine::Format("Level object {0} has no usable track: {1}.", gameObject().name(), fault));
  }
  if (!slicesUsable_) return nullptr;
  // Levels are only built while the game runs, so never in edit mode.
  m_RoadSlicesMap = std::make_unique<RoadSlicesMap>(roadSlices, raceTrackAreaModifiers, m_RaceTrackIsLooped, false);
  // The tuning's switch for the quicker projection, as it stands when the level's track is made
  // (the store's record is the one the game's tuning reads and the remote configuration changes).
  const auto* tuning = engine::ResourceStore::Current().LoadData<GlobalGameParameters>(GlobalGameParameters::kResourcePath);
  // A static of RoadSlicesMap, so it holds for every map and not just this one; without a tuning
  // record the quicker projection is off.
  RoadSlicesMap::OptimizeProjectionCalculation = tuning != nullptr && tuning->OptimizeProjectionCalculation;
  return m_RoadSlicesMap.get();
}

float LevelPrefabConfig::TrackFinishPointDistanceFromStart() { return normalizedTrackFinishPoint * TrackLength(); }

float LevelPrefabConfig::TrackLength() {
  const RoadSlicesMap* map = GetRoadSlicesMap();
  return map != nullptr ? map->TrackLength() : 0.0f;
}

// The slices and the result of their check are kept, so a request after this builds a fresh map
// without checking again.
void LevelPrefabConfig::OnDisable() {
  if (m_RoadSlicesMap) m_RoadSlicesMap->Dispose();
  m_RoadSlicesMap.reset();
}

void LevelPrefabConfig::CalculateAndAssignTrackShadowMap() {
  std::vector<const ShadowArea*> areas;
  for (const engine::Ref<RaceTrackAreaModifierBase>& modifier : raceTrackAreaModifiers) {
    // Testing the type is what makes the cast valid, as ShadowArea is the class that reports
    // Shadow. The areas keep the array's order, which the baking needs to be track order.
    if (modifier && modifier->Type() == ERaceTrackAreaModifierType::Shadow)
      areas.push_back(static_cast<const ShadowArea*>(modifier.get()));
  }
  Publish(GetRoadSlicesMap(), areas);
}

void LevelPrefabConfig::PublishNoLevel() { Publish(nullptr, {}); }

bool LevelPrefabConfig::Adopt(const engine::Template* level, const std::string& path) {
  if (level == nullptr) {
    engine::Log::Error(engine::Format("Level object \"{0}\" could not be loaded.", path));
    PublishNoLevel();
    return false;
  }
  engine::GameObject* object = level->Instantiate();
  LevelPrefabConfig* config = object != nullptr ? object->GetComponent<LevelPrefabConfig>() : nullptr;
  // Covers both a failed instantiation and a root without the component; in the second case the
  // new object is destroyed so that it doesn't stay in the scene.
  if (config == nullptr) {
    engine::Log::Error(engine::Format("Level object \"{0}\" has no LevelPrefabConfig on its root.", path));
    if (object != nullptr) engine::Destroy(object);
    PublishNoLevel();
    return false;
  }
  s_Current = config;
  config->CalculateAndAssignTrackShadowMap();
  return true;
}

bool LevelPrefabConfig::PerformInitialSetup(std::string_view levelPrefabName) {
  const std::string path = std::string(kLevelPrefabsFolder) + std::string(levelPrefabName);
  const engine::TemplateHandle level = engine::ResourceStore::Current().Load<engine::Template>(path);
  return Adopt(level.get(), path);
}

// The old level goes before the request starts, so Current() is null until the load completes and
// code running in between must cope with that.
std::shared_ptr<engine::ResourceRequest<engine::Template>> LevelPrefabConfig::Load(std::string_view name) {
  if (LevelPrefabConfig* current = Current()) {
    engine::Destroy(&current->gameObject());
    s_Current = nullptr;
    PublishNoLevel();  // the old level's strip goes with it
  }
  const std::string path = std::string(kLevelPrefabsFolder) + std::string(name);
  auto request = engine::ResourceStore::Current().LoadAsync<engine::Template>(path);
  // The path is captured by value because the handler can run after this function has returned. A
  // null asset takes Adopt's missing-template branch.
  request->completed.Subscribe([path](engine::ResourceRequest<engine::Template>& done) {
    Adopt(done.asset().get(), path);
  });
  return request;
}

void RegisterTrackComponents() {
  engine::RegisterTemplateComponent<LevelPrefabConfig>("LevelPrefabConfig");
  engine::RegisterTemplateComponent<RoadSurface>("RoadSurface");
  engine::RegisterTemplateComponent<TrackWallVolume>("TrackWallVolume");
  RegisterRaceTrackAreaModifiers();
  RegisterSceneryComponents();
}

}  // namespace game
