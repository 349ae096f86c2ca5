/*
 * Gives a loaded level its visible parts, starting from DressLevel. The road slices feed the
 * marked road mesh, the two edge walls and a ground grid; that grid sets the height of the scenery
 * pieces and then supplies the ground's own meshes. Road and wall colours lean towards the level's
 * sky colour, while scenery carries its colour in the meshes so that one material can serve the
 * mix. A step that lacks its road, slices or scenery object returns early and the next step still
 * runs.
 */
#include "game/flow/level_look/level_look.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "game/flow/level_look/billboard_dressing.h"
#include "game/flow/level_look/level_ground.h"
#include "game/flow/level_look/level_sky.h"
#include "game/flow/level_look/obstacle_dressing.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/mesh_builder.h"
#include "engine/render/procedural/road_mesh.h"
#include "engine/render/procedural/shapes.h"
#include "engine/render/procedural/static_batching.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "game/data/catalogues/level_config.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_surface.h"

namespace game {
namespace {

namespace Mathf = engine::Mathf;

constexpr float kWallHeight = 1.2f;
constexpr float kTreeHeight = 6.0f;
constexpr float kRockSize = 2.0f;
constexpr float kRockStretch = 1.8f;  // the plain rock is a flat stone; beside a road it stands as a boulder
constexpr float kBarrierLength = 4.0f;
constexpr float kBarrierHeight = 0.9f;
// A piece stands at the lowest ground this far out of its footprint radius: most shapes are
// narrower at the base than their footprint.
constexpr float kFootprintOnGround = 0.5f;

// A piece's variant is the index into the table below, so reordering the rows changes which
// building a piece shows. The widest base is 12 by 8, with half a diagonal of sqrt(144 + 64) / 2,
// about 7.2.
struct BuildingShape {
  engine::Vector3 size;
  int floors;
};
// Half the diagonal of each stays within the building footprint radius.
constexpr std::array<BuildingShape, 4> kBuildings = {{
    {{8.0f, 7.0f, 10.0f}, 2},
    {{10.0f, 13.0f, 10.0f}, 4},
    {{12.0f, 10.0f, 8.0f}, 3},
    {{7.0f, 17.0f, 7.0f}, 5},
}};

// The line has to be in the parent's local space, as the wall hangs below it. The colour goes into
// the mesh, which lets both walls share one material.
void AddWall(engine::GameObject& parent, const std::vector<engine::Vector3>& line, engine::Color32 color, bool looped,
             const std::shared_ptr<engine::Material>& material) {
  std::shared_ptr<engine::Mesh> mesh = engine::WallMesh(line, kWallHeight, color, looped);
  if (mesh == nullptr) return;
  engine::GameObject* wall = engine::GameObject::Create("WallLook", &parent.transform());
  wall->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  wall->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

engine::Color32 Tint(engine::Color base, engine::Color sky, float amount) {
  const engine::Color c = engine::Color::Lerp(base, sky, amount);
  return engine::Color32::From(c);
}

// The shape's own colours times `tint`.
std::shared_ptr<engine::Mesh> Tinted(const std::shared_ptr<engine::Mesh>& mesh, engine::Color tint) {
  // Writes into the mesh it was given and returns that same mesh, so it needs a freshly built one:
  // a shared mesh would be multiplied again for its other users.
  for (engine::Color32& c : mesh->colors) {
    const engine::Color own = c.ToColor();
    c = engine::Color32::From({own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a});
  }
  return mesh;
}

// Bends tighter than this get kerbs.
constexpr float kKerbRadius = 90.0f;

// The drawn road: the slices with the track distance along uv.x (markings, shadow strip) and the
// bends in the vertex alpha (kerbs). The collider keeps the surface's own mesh.
std::shared_ptr<engine::Mesh> MarkedRoadMesh(game::LevelPrefabConfig& level) {
  const std::vector<game::RoadSlice>& slices = level.RoadSlices();
  std::vector<engine::Vector3> points, normals, centre;
  std::vector<float> distances;
  const size_t across = game::kRoadSlicePointCount;
  for (const game::RoadSlice& slice : slices) {
    // Point p of slice s sits at s * across + p in the flat arrays. A slice with another point
    // count would shift those after it, so the whole mesh is given up.
    if (slice.points.size() != across) return nullptr;
    for (const game::RoadSlicePoint& point : slice.points) {
      points.push_back(point.position);
      normals.push_back(point.normal);
    }
    centre.push_back(slice.points[across / 2].position);
    distances.push_back(slice.distanceFromStart);
  }
  const std::vector<float> bends = engine::RoadBends(centre, distances, kKerbRadius);
  engine::RoadMeshInput input;
  input.points = points;
  input.normals = normals;
  input.distances = distances;
  input.pointsPerSlice = static_cast<int>(across);
  input.loopLength = level.IsRaceTrackLooped() ? level.TrackLength() : 0.0f;
  input.bends = bends;
  return engine::RoadMesh(input);
}

void DressRoad(game::LevelPrefabConfig& level, const game::LevelConfig& config) {
  game::RoadSurface* road = level.GetComponentInChildren<game::RoadSurface>(true);
  if (road == nullptr) return;
  auto* renderer = road->gameObject().GetComponent<engine::MeshRenderer>();
  auto* filter = road->gameObject().GetComponent<engine::MeshFilter>();
  if (renderer == nullptr || filter == nullptr) return;
  // A null result leaves the filter's present mesh in place, and the material below is still
  // applied.
  if (std::shared_ptr<engine::Mesh> marked = MarkedRoadMesh(level)) filter->SetSharedMesh(std::move(marked));
  auto material = std::make_shared<engine::Material>("Road");
  material->SetColor(engine::Color::Lerp({0.32f, 0.33f, 0.36f, 1.0f}, config.skyBoxMaterial, 0.15f));
  const float length = level.TrackLength();
  // The start and finish points are fractions of the track, turned into distances here: 0.05 of a
  // 2000 m track is 100. A merged start and finish passes -1 instead of a second distance.
  material->SetFloat(engine::Shader::PropertyToID("_StartLineDistance"), level.NormalizedTrackStartPoint() * length);
  material->SetFloat(engine::Shader::PropertyToID("_FinishLineDistance"),
                     level.IsStartAndFinishMerged() ? -1.0f : level.NormalizedTrackFinishPoint() * length);
  renderer->SetSharedMaterial(std::move(material));
}

// The first and last points of the slices trace the two road edges. A slice without points cancels
// both walls before either is added.
void DressWalls(game::LevelPrefabConfig& level, const game::LevelConfig& config) {
  const std::vector<game::RoadSlice>& slices = level.RoadSlices();
  if (slices.size() < 2) return;
  std::vector<engine::Vector3> left;
  std::vector<engine::Vector3> right;
  left.reserve(slices.size());
  right.reserve(slices.size());
  for (const game::RoadSlice& slice : slices) {
    if (slice.points.empty()) return;
    left.push_back(slice.points.front().position);
    right.push_back(slice.points.back().position);
  }
  auto material = std::make_shared<engine::Material>("Lit");
  const engine::Color32 color = Tint({0.85f, 0.85f, 0.82f, 1.0f}, config.skyBoxMaterial, 0.3f);
  AddWall(level.gameObject(), left, color, level.IsRaceTrackLooped(), material);
  AddWall(level.gameObject(), right, color, level.IsRaceTrackLooped(), material);
}

// Each piece below the level's "Scenery" object is set on the ground and gets its shape (one mesh
// per kind, variant and colour, shared) and the one scenery material; combining them then leaves
// one mesh per cell, whatever the mix of kinds and colours.
void DressScenery(game::LevelPrefabConfig& level, const GroundGrid& ground) {
  engine::Transform* scenery = level.transform().Find("Scenery");
  if (scenery == nullptr) return;
  const std::vector<game::SceneryPiece*> pieces = scenery->gameObject().GetComponentsInChildren<game::SceneryPiece>();
  if (pieces.empty()) return;
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetName("Scenery");
  // Colours are tints up to 2, so the key keeps them finer than a byte.
  auto step = [](float c) {
    // The key counts thousandths: 1.25 becomes 1250, and values above 4 share 4000. NaN and
    // infinity become 0, since rounding them to an integer has no defined result.
    return std::isfinite(c) ? static_cast<int>(std::lround(Mathf::Clamp(c, 0.0f, 4.0f) * 1000.0f)) : 0;
  };
  using Key = std::tuple<game::SceneryKind, int, int, int, int>;
  // Null results are stored too, so an unknown kind or variant is not tried again for the next
  // piece with the same key. Colours that round to the same key share the mesh of the first piece.
  std::map<Key, std::shared_ptr<engine::Mesh>> meshes;
  int leftOut = 0;
  for (game::SceneryPiece* piece : pieces) {
    const Key key{piece->kind, piece->variant, step(piece->color.r), step(piece->color.g), step(piece->color.b)};
    auto found = meshes.find(key);
    if (found == meshes.end())
      found = meshes.emplace(key, SceneryMesh(piece->kind, piece->variant, piece->color)).first;
    // The negated comparison makes a NaN scale fail along with zero and negative ones; isfinite
    // then catches infinity.
    if (found->second == nullptr || !(piece->scale > 0.0f) || !std::isfinite(piece->scale)) {
      ++leftOut;
      continue;
    }
    engine::GameObject& object = piece->gameObject();
    object.transform().SetLocalScale(engine::Vector3::one * piece->scale);
    if (!ground.empty()) {
      // Onto the ground, which away from the road slopes between sections at different heights.
      engine::Vector3 at = level.transform().InverseTransformPoint(object.transform().position());
      const game::SceneryKindInfo* info = game::FindSceneryKind(piece->kind);
      // info is not null here, because SceneryMesh gives a mesh just for kinds that
      // FindSceneryKind knows. A footprint radius of 3 at scale 2 samples the ground at 3 * 2 *
      // 0.5 = 3 m.
      at.y = ground.LowestAround(at.x, at.z, info->footprintRadius * piece->scale * kFootprintOnGround);
      object.transform().SetPosition(level.transform().TransformPoint(at));
    }
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(found->second);
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  }
  // Has to follow the loop: the pieces need their meshes, material and final place before they are
  // merged.
  engine::StaticBatching::Combine(scenery->gameObject());
  if (leftOut > 0)
    engine::Log::Warning(
        engine::Format("{0} scenery pieces of {1} have an unknown kind, variant or scale and are not drawn.", leftOut,
                       level.gameObject().name()));
}

}  // namespace

std::shared_ptr<engine::Mesh> SceneryMesh(game::SceneryKind kind, int variant, engine::Color color) {
  const game::SceneryKindInfo* info = game::FindSceneryKind(kind);
  if (info == nullptr || variant < 0 || variant >= info->variants) return nullptr;
  switch (kind) {
    case game::SceneryKind::Tree:
      return Tinted(engine::TreeMesh(kTreeHeight, variant), color);
    case game::SceneryKind::Rock: {
      engine::MeshBuilder builder;
      // Set before AddMesh so that the rock is stretched as it is added. Only the height grows;
      // the outline seen from above stays within the footprint.
      builder.SetTransform(engine::Matrix4x4::Scale({1.0f, kRockStretch, 1.0f}));
      builder.AddMesh(*engine::RockMesh(kRockSize, variant));
      return Tinted(builder.Finish("Rock"), color);
    }
    case game::SceneryKind::Building: {
      // The variant count checked above comes from another table than kBuildings, so the index is
      // checked against this array too.
      if (static_cast<size_t>(variant) >= kBuildings.size()) return nullptr;
      const BuildingShape& shape = kBuildings[static_cast<size_t>(variant)];
      return engine::BuildingMesh(shape.size, engine::Color32::From(color), shape.floors);
    }
    case game::SceneryKind::Barrier:
      return Tinted(engine::BarrierMesh(kBarrierLength, kBarrierHeight), color);
  }
  return nullptr;
}

void DressLevel(game::LevelPrefabConfig& level, const game::LevelConfig& config) {
  DressRoad(level, config);
  DressWalls(level, config);
  // One grid serves both steps below, so the pieces are set on the surface that is drawn. Its
  // reach comes from the render settings and camera as they stand now, so fog and far plane must
  // be in place before this call.
  const GroundGrid ground =
      GroundGrid::Build(level.RoadSlices(), GroundReach(engine::RenderSettings::Current(), MainCameraFarPlane()));
  DressScenery(level, ground);
  DressGround(level, ground);
  DressObstacles(level);
  DressBillboards(level.gameObject());
  DressSky(level, config);
}

}  // namespace game
