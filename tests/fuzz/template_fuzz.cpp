// Object templates and levels from arbitrary text: parse, instantiate on the headless engine, run
// a frame, destroy, run a frame. A tree with a level root also has its road map built and asked
// what a race asks of it.
#include <initializer_list>

#include "engine/anim/anim_components.h"
#include "engine/audio/audio_components.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_components.h"
#include "engine/resources/template.h"
#include "engine/ui/ui_components.h"
#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/track/level_prefab_config.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

void RegisterComponents() {
  engine::RegisterRenderComponents();
  engine::RegisterUiComponents();
  engine::RegisterAudioComponents();
  engine::RegisterAnimComponents();
  // What template files hold: levels, with their road, walls, modifiers, scenery and obstacles
  // (cars are built in code).
  game::RegisterTrackComponents();
  game::RegisterObstacleComponents();
}

void AskTheRoad(game::LevelPrefabConfig& level) {
  level.CalculateAndAssignTrackShadowMap();
  const game::RoadSlicesMap* map = level.GetRoadSlicesMap();
  if (map == nullptr) return;
  const float length = map->TrackLength();
  (void)level.TrackFinishPointDistanceFromStart();
  for (float at : {0.0f, 0.5f, 0.999f, 1.5f, -0.25f}) {
    const game::RoadSliceNative slice = map->EvaluateByDistance(at * length);
    (void)map->Evaluate(at, true);
    (void)map->EvaluateRoadSlicePoint(at * length, 2.0f, true);
    (void)map->Project(slice.centerPoint.position + engine::Vector3{1.0f, 0.5f, 0.0f});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnsureHeadlessEngine();
  static const bool registered = (RegisterComponents(), true);
  (void)registered;
  const engine::TemplateHandle parsed = engine::Template::Parse(fuzz::Text(data, size), "LevelPrefabs/Fuzz");
  if (parsed == nullptr) return 0;
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* root = parsed->Instantiate();
  if (root != nullptr) {
    if (auto* level = root->GetComponent<game::LevelPrefabConfig>()) AskTheRoad(*level);
  }
  engine.RunFrame(1.0f / 60.0f);
  if (root != nullptr && !root->destroyed()) engine::Destroy(root);
  engine.RunFrame(1.0f / 60.0f);
  return 0;
}
