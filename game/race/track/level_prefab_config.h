#pragma once
// The root component of a level object: the baked track, the race's start and finish, the loop and
// merge flags and the track-range modifiers. Builds the level's RoadSlicesMap on first request and
// publishes the track's shadow strip to the shaders when the level is instantiated. One level
// object is current at a time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/resource_request.h"
#include "engine/resources/template.h"
#include "game/race/track/race_track_area_modifier.h"
#include "game/race/track/road_slice.h"
#include "game/race/track/road_slices_map.h"

namespace game {

class LevelPrefabConfig final : public engine::Component {
 public:
  static constexpr std::string_view kLevelPrefabsFolder = "LevelPrefabs/";

  bool IsRaceTrackLooped() const { return m_RaceTrackIsLooped; }
  bool IsStartAndFinishMerged() const { return m_MergeStartWithFinish; }
  float NormalizedTrackStartPoint() const { return normalizedTrackStartPoint; }
  float NormalizedTrackFinishPoint() const { return normalizedTrackFinishPoint; }
  const std::vector<engine::Ref<RaceTrackAreaModifierBase>>& RaceTrackAreaModifiers() const {
    return raceTrackAreaModifiers;
  }
  const std::vector<RoadSlice>& RoadSlices() const { return roadSlices; }
  // Replaces the baked slices (level tools and tests); the next map request builds from them.
  void SetRoadSlices(std::vector<RoadSlice> slices);

  // Built on first request and cached. Null when the level has no usable slices (logged once).
  RoadSlicesMap* GetRoadSlicesMap();
  float TrackFinishPointDistanceFromStart();
  int RoadSlicesCount() const { return static_cast<int>(roadSlices.size()); }
  // 0 without a map.
  float TrackLength();

  // The current level object; null when there is none (before the first load, after a failed one).
  static LevelPrefabConfig* Current() { return s_Current.get(); }

  // Boot path: loads, instantiates and publishes at once. False, with the error logged and no
  // level current, when the template is missing or has no LevelPrefabConfig on its root.
  static bool PerformInitialSetup(std::string_view levelPrefabName);
  // Level transition: destroys the current level, then loads the next asynchronously; the level is
  // instantiated and published when the request completes.
  static std::shared_ptr<engine::ResourceRequest<engine::Template>> Load(std::string_view name);

  // Bakes the strip from the shadow areas and sets "_RaceTrackShadowMap" and "_TrackLength".
  void CalculateAndAssignTrackShadowMap();

  template <class V>
  void visit(V& v) {
    v("normalizedTrackStartPoint", normalizedTrackStartPoint);
    v("normalizedTrackFinishPoint", normalizedTrackFinishPoint);
    v("raceTrackAreaModifiers", raceTrackAreaModifiers);
    v("m_RaceTrackIsLooped", m_RaceTrackIsLooped);
    v("m_MergeStartWithFinish", m_MergeStartWithFinish);
    v("roadSlices", roadSlices);
  }

  float normalizedTrackStartPoint = 0.0f;
  float normalizedTrackFinishPoint = 1.0f;
  std::vector<engine::Ref<RaceTrackAreaModifierBase>> raceTrackAreaModifiers;
  bool m_RaceTrackIsLooped = false;
  bool m_MergeStartWithFinish = false;

 protected:
  void OnDisable() override;

 private:
  static bool Adopt(const engine::Template* level, const std::string& path);
  static void PublishNoLevel();

  std::vector<RoadSlice> roadSlices;
  std::unique_ptr<RoadSlicesMap> m_RoadSlicesMap;
  bool slicesChecked_ = false;
  bool slicesUsable_ = false;

  static engine::Ref<LevelPrefabConfig> s_Current;
};

// Registers the track's template components (level root, road surface, walls, modifiers, scenery).
void RegisterTrackComponents();

}  // namespace game
