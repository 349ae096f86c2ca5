// The ground under a dressed level, read back from the meshes it draws: under the road everywhere
// (climbs, banking, a hairpin, a bridge), close under the road edge beside it, and the scenery on it.
#include "game/flow/level_look/level_ground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/level_look/level_look.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/data/catalogues/level_config.h"
#include "game/flow/scene/start_traffic_light_animator.h"
#include "engine/resources/resource_store.h"
#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/scenery_ground.h"
#include "game/race/track/scenery_piece.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector3;
namespace Mathf = engine::Mathf;

// Ground is measured against road in two ways: by the triangles a dressed level really draws, and
// by the height grid built from the same slices. Hand-made roads are written as chains of these
// segments, which Road turns into slices; they are set on a bare level before DressLevel, which
// builds the ground from them. DrawnGround then answers height queries from the meshes. The
// shipped levels go through the same checks on the grid, and the closing tests cover how far the
// ground reaches and how its grid lines are spaced.
struct Segment {
  float length;
  float turn;   // degrees, + right
  float climb;  // metres, level ends
  float bank;   // degrees, reached 40 m into the segment from the one before
};

// Slices every 4 m along a chain of segments from the origin heading +z, 12 m wide, seven points.
std::vector<game::RoadSlice> Road(const std::vector<Segment>& segments) {
  constexpr float kStep = 4.0f;
  constexpr float kWidth = 12.0f;
  std::vector<game::RoadSlice> slices;
  Vector3 centre;
  float heading = 0.0f;
  float distance = 0.0f;
  // Appends a slice at the current centre, heading and distance, which it reads by reference, so
  // these must be moved on before each call.
  auto add = [&](float bank) {
    const float h = heading * Mathf::Deg2Rad;
    const Vector3 forward{Mathf::Sin(h), 0.0f, Mathf::Cos(h)};
    // Heading 0 looks along +z with +x on the right, so a positive turn bends the road towards +x.
    const Vector3 levelRight{forward.z, 0.0f, -forward.x};
    const float b = bank * Mathf::Deg2Rad;
    // A positive bank leans the up vector to the right, which lowers the right edge. At 8 degrees
    // an edge 6 m out lies 6 * sin 8 = 0.84 m below the centre, and the left edge as much above
    // it.
    const Vector3 up = Vector3::up * Mathf::Cos(b) + levelRight * Mathf::Sin(b);
    const Vector3 right = Vector3::Cross(up, forward).Normalized();
    game::RoadSlice slice;
    slice.centerPoint = {centre, up, 0.0f};
    slice.forward = forward;
    slice.right = right;
    slice.width = kWidth;
    slice.distanceFromStart = distance;
    for (int i = 0; i < game::kRoadSlicePointCount; ++i) {
      // Gives -6, -4, -2, 0, 2, 4 and 6 m. The divisor is the point count less one; with another
      // count the outer points would miss the road edges.
      const float offset = kWidth * (static_cast<float>(i) / 6.0f - 0.5f);
      slice.points.push_back({centre + right * offset, up, offset});
    }
    slices.push_back(std::move(slice));
  };
  float bank = segments.front().bank;
  // The start slice is added once here and the loops begin at step 1, so a joint between segments
  // never gets two slices at the same spot.
  add(bank);
  for (const Segment& segment : segments) {
    // The step is stretched to fit the segment: 282.7 m makes 70 steps of about 4.04 m. The
    // minimum of 1 keeps a very short segment from dividing by zero.
    const int steps = std::max(1, static_cast<int>(segment.length / kStep));
    const float base = centre.y;
    const float bankBefore = bank;
    const float into = distance;
    for (int i = 1; i <= steps; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(steps);
      // Each step moves along the heading halfway through its turn, which keeps the points of a
      // bend close to a true arc. The bridge relies on this to come back over its own start.
      const float mid = (heading + segment.turn / static_cast<float>(steps) * 0.5f) * Mathf::Deg2Rad;
      centre.x += Mathf::Sin(mid) * segment.length / static_cast<float>(steps);
      centre.z += Mathf::Cos(mid) * segment.length / static_cast<float>(steps);
      // A smooth step from the segment's start height, flat at both ends and at half the climb in
      // the middle, so joined segments have no kink in slope.
      centre.y = base + segment.climb * u * u * (3.0f - 2.0f * u);
      heading += segment.turn / static_cast<float>(steps);
      distance += segment.length / static_cast<float>(steps);
      // Eases from the previous bank over the first 40 m and then holds. The distance has to be
      // advanced before this line.
      bank = Mathf::Lerp(bankBefore, segment.bank, (distance - into) / 40.0f);
      add(bank);
    }
  }
  return slices;
}

// A climb into a banked hairpin and on up the switchback's second leg.
std::vector<game::RoadSlice> Switchback() {
  // The hairpin's 100 m over 180 degrees give a radius of about 32 m, so the two legs run some 64
  // m apart at very different heights. The road climbs from 0 to 20, 24 and then 44 m.
  return Road({{100.0f, 0.0f, 0.0f, 0.0f},
               {200.0f, 0.0f, 20.0f, 0.0f},
               {100.0f, 180.0f, 4.0f, 8.0f},
               {200.0f, 0.0f, 20.0f, 0.0f},
               {60.0f, -30.0f, 0.0f, -6.0f}});
}

// Round three quarters of a circle, climbing, and back over the first straight on a bridge 14 m up.
std::vector<game::RoadSlice> Bridge() {
  // 282.7 m over 270 degrees is a radius of 60 m. The bend ends at x 60, z 140 heading towards -x,
  // so the last straight crosses the first one at z 140.
  return Road({{200.0f, 0.0f, 0.0f, 0.0f}, {282.7f, 270.0f, 14.0f, 5.0f}, {200.0f, 0.0f, 0.0f, 0.0f}});
}

// The ground as drawn: the triangles of the level's "Ground" meshes, looked up from above.
class DrawnGround {
 public:
  // Copies every triangle in world space and files it in a map of 5 m cells, so that a height
  // query tests only a few of them.
  explicit DrawnGround(const engine::GameObject& ground) {
    for (const engine::MeshFilter* filter : ground.GetComponentsInChildren<engine::MeshFilter>()) {
      const engine::Mesh& mesh = *filter->sharedMesh();
      const engine::Matrix4x4 toWorld = filter->transform().localToWorldMatrix();
      ++meshes;
      for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const std::array<Vector3, 3> corners = {toWorld.MultiplyPoint3x4(mesh.vertices[mesh.triangles[t]]),
                                                toWorld.MultiplyPoint3x4(mesh.vertices[mesh.triangles[t + 1]]),
                                                toWorld.MultiplyPoint3x4(mesh.vertices[mesh.triangles[t + 2]])};
        const size_t index = triangles_.size();
        triangles_.push_back(corners);
        const float minX = std::min({corners[0].x, corners[1].x, corners[2].x});
        const float maxX = std::max({corners[0].x, corners[1].x, corners[2].x});
        const float minZ = std::min({corners[0].z, corners[1].z, corners[2].z});
        const float maxZ = std::max({corners[0].z, corners[1].z, corners[2].z});
        // A triangle goes into every cell its bounding box touches; a lookup can then read one
        // cell and still see each triangle that covers the point.
        for (int i = Cell(minX); i <= Cell(maxX); ++i)
          for (int j = Cell(minZ); j <= Cell(maxZ); ++j) cells_[{i, j}].push_back(index);
        // Every triangle faces up: the renderer culls back faces.
        facingUp = facingUp && Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]).y > 0.0f;
      }
    }
  }

  // The highest drawn ground over (x, z); none where no triangle covers it.
  std::optional<float> HeightAt(float x, float z) const {
    // A missing cell means that no triangle comes near, which callers must tell apart from a
    // height of 0.
    auto found = cells_.find({Cell(x), Cell(z)});
    if (found == cells_.end()) return std::nullopt;
    std::optional<float> height;
    for (size_t index : found->second) {
      const auto& [a, b, c] = triangles_[index];
      // Twice the triangle's signed area seen from above. At zero it stands on edge and covers
      // nothing, and dividing by it would fail.
      const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
      if (det == 0.0f) continue;
      // Here u and v are the weights of corners b and c in plan; the point is inside when neither
      // is negative and their sum is at most 1.
      const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / det;
      const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
      // The small margin keeps a point on a shared edge from being rejected by both neighbours
      // through rounding.
      if (u < -1e-4f || v < -1e-4f || u + v > 1.0f + 1e-4f) continue;
      const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
      // Where triangles overlap the highest counts, as that is the one that could break through
      // the road.
      height = height ? std::max(*height, y) : y;
    }
    return height;
  }

  int meshes = 0;
  bool facingUp = true;

 private:
  // Floor keeps cells equally wide across zero: -1 falls in cell -1, where a plain cast would put
  // it in cell 0.
  static int Cell(float v) { return static_cast<int>(std::floor(v / 5.0f)); }
  std::vector<std::array<Vector3, 3>> triangles_;
  std::map<std::pair<int, int>, std::vector<size_t>> cells_;
};

class LevelGroundTest : public test::EngineTest {
 protected:
  game::LevelPrefabConfig* level = nullptr;
  engine::GameObject* scenery = nullptr;

  void SetUp() override {
    // The settings are global and their fog bounds the reach of the ground, so they are reset
    // before and after each test.
    engine::RenderSettings::Reset();
    engine::GameObject* root = engine::GameObject::Create("Level_Test");
    level = root->AddComponent<game::LevelPrefabConfig>();
    scenery = engine::GameObject::Create("Scenery", &root->transform());
  }
  void TearDown() override { engine::RenderSettings::Reset(); }

  // Looks the object up afresh on each call and gives null when dressing made no ground.
  engine::GameObject* Ground() const {
    engine::Transform* ground = level->transform().Find("Ground");
    return ground != nullptr ? &ground->gameObject() : nullptr;
  }
};

TEST_F(LevelGroundTest, LiesUnderEveryRoadPointAndJustUnderTheEdgesBesideIt) {
  struct Case {
    const char* name;
    std::vector<game::RoadSlice> slices;
    bool checkBeside;  // the bridge's deck has the road below it beside it, not ground
  };
  const Case cases[] = {{"switchback", Switchback(), true}, {"bridge", Bridge(), false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Repeats until no old ground is found, with a frame after each removal, so the second case
    // cannot measure the first one's meshes.
    for (engine::Transform* old = level->transform().Find("Ground"); old != nullptr;
         old = level->transform().Find("Ground")) {
      engine::Destroy(&old->gameObject());
      Frame();
    }
    // Dressing shapes the ground from the slices, so they have to be in place first.
    level->SetRoadSlices(test.slices);
    game::DressLevel(*level, game::LevelConfig{});
    ASSERT_NE(Ground(), nullptr);
    const DrawnGround ground(*Ground());
    EXPECT_TRUE(ground.facingUp);

    const std::vector<game::RoadSlice>& slices = test.slices;
    float worstUnder = -1e9f;
    int uncovered = 0;
    for (size_t s = 0; s + 1 < slices.size(); ++s) {
      const game::RoadSlice& a = slices[s];
      const game::RoadSlice& b = slices[s + 1];
      // Eight samples along each step of about 4 m and 25 across the 12 m width check the road
      // roughly every half metre, so a ground peak between slices is found as well.
      for (float t = 0.0f; t < 1.0f; t += 0.125f) {
        const Vector3 left = Vector3::LerpUnclamped(a.points.front().position, b.points.front().position, t);
        const Vector3 right = Vector3::LerpUnclamped(a.points.back().position, b.points.back().position, t);
        for (int k = 0; k <= 24; ++k) {
          const Vector3 road = Vector3::LerpUnclamped(left, right, static_cast<float>(k) / 24.0f);
          const std::optional<float> under = ground.HeightAt(road.x, road.z);
          // Holes are counted and not skipped silently, otherwise missing ground would pass as
          // ground that is low enough.
          if (!under) {
            ++uncovered;
            continue;
          }
          // Positive when the ground is above the road. Where the bridge crosses, both decks read
          // the same ground height, so the lower road sets the limit.
          worstUnder = std::max(worstUnder, *under - road.y);
        }
      }
    }
    EXPECT_EQ(uncovered, 0);
    EXPECT_LT(worstUnder, -0.05f) << "the ground comes up to the road";

    if (!test.checkBeside) continue;
    // One triangle of ground spans a banked road's width under it, so beside the high edge it may
    // lie lower by the cell's width of banking.
    float highest = -1e9f;
    float lowestBeyondBanking = 1e9f;
    for (const game::RoadSlice& slice : slices) {
      // A banked right vector is shorter in plan; flattened and normalised, it makes the distances
      // beyond the edge true horizontal metres.
      const Vector3 out = Vector3{slice.right.x, 0.0f, slice.right.z}.Normalized();
      for (const auto& [edge, side] : {std::pair{slice.points.front().position, -1.0f},
                                       std::pair{slice.points.back().position, 1.0f}}) {
        for (const float beyond : {0.5f, 2.0f, 4.0f}) {
          const Vector3 at = edge + out * (side * beyond);
          const std::optional<float> beside = ground.HeightAt(at.x, at.z);
          ASSERT_TRUE(beside.has_value());
          highest = std::max(highest, *beside - edge.y);
          // The allowance is the drop of a 10 m cell at this bank: 8 degrees give about 1.4 m, so
          // the ground may lie some 2 m down there, while beside a level road the limit stays at
          // 0.6 m.
          lowestBeyondBanking = std::min(lowestBeyondBanking, *beside - edge.y + 10.0f * Mathf::Abs(slice.right.y));
        }
      }
    }
    EXPECT_LT(highest, 0.0f) << "the ground stands above the road edge";
    EXPECT_GT(lowestBeyondBanking, -0.6f) << "the road stands on stilts";
  }
}

TEST_F(LevelGroundTest, SceneryStandsOnTheGroundInTheLevelsColour) {
  level->SetRoadSlices(Switchback());
  scenery->AddComponent<game::SceneryGround>()->color = {0.8f, 0.6f, 0.3f, 1.0f};
  // 30 m outside the climb, far above it.
  engine::GameObject* tree = engine::GameObject::Create("Tree", &scenery->transform());
  // The road's left edge is at x -6, hence the 30 m. At z 200 the climb is halfway through its 200
  // m, where the smooth step gives half of 20 m.
  tree->transform().SetPosition({-36.0f, 60.0f, 200.0f});
  auto* piece = tree->AddComponent<game::SceneryPiece>();
  piece->kind = game::SceneryKind::Tree;

  game::DressLevel(*level, game::LevelConfig{});

  ASSERT_NE(Ground(), nullptr);
  const DrawnGround ground(*Ground());
  const Vector3 at = tree->transform().position();
  const std::optional<float> under = ground.HeightAt(at.x, at.z);
  ASSERT_TRUE(under.has_value());
  // With the next check this leaves a narrow band: at most a millimetre above the ground and less
  // than half a metre into it.
  EXPECT_LE(at.y, *under + 1e-3f) << "floats";
  EXPECT_GT(at.y, *under - 0.5f) << "buried";
  EXPECT_NEAR(at.y, 10.0f - game::kGroundBelowRoadEdge, 1.5f) << "the climb is 10 m up here";

  // Shaded by slope and a little grain, but the level's colour.
  const engine::Mesh& mesh = *Ground()->GetComponentInChildren<engine::MeshFilter>()->sharedMesh();
  // The colour has red over green over blue, and shading must keep that order in every vertex. Red
  // may stray by 35 percent from 204, so from about 133 to 275, which the byte caps at 255.
  for (const engine::Color32& c : mesh.colors) {
    ASSERT_GT(c.r, c.g);
    ASSERT_GT(c.g, c.b);
    ASSERT_NEAR(c.r, 0.8f * 255.0f, 0.8f * 255.0f * 0.35f);
  }
  EXPECT_GT(ground.meshes, 4) << "one mesh would always be drawn whole";
}

TEST_F(LevelGroundTest, ALevelWithoutRoadHasNoGround) {
  // No slices, one slice, and two slices without points: none of them spans a stretch of road, and
  // each must give an empty grid without failing.
  const std::vector<std::vector<game::RoadSlice>> roads = {{}, {Switchback().front()}, {game::RoadSlice{}, game::RoadSlice{}}};
  for (const std::vector<game::RoadSlice>& road : roads) {
    level->SetRoadSlices(road);
    game::DressLevel(*level, game::LevelConfig{});
    EXPECT_EQ(Ground(), nullptr) << road.size() << " slices";
    const game::GroundGrid grid = game::GroundGrid::Build(road, 500.0f);
    EXPECT_TRUE(grid.empty());
    // A query on an empty grid answers 0 and does not read missing lines.
    EXPECT_EQ(grid.HeightAt(3.0f, 4.0f), 0.0f);
  }
  // A level without a road is an accepted case here, so nothing may be logged as an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The shipped levels: climbs, switchbacks, banked ovals and a bridge, with their scenery.
class BakedLevelGroundTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // Component types are registered before any level is loaded, so that the level files can be
    // built from them.
    game::RegisterTrackComponents();
    game::RegisterObstacleComponents();  // the walls are obstacle triggers
    game::RegisterSceneScriptComponents();  // the start light
    store = std::make_unique<engine::ResourceStore>();
  }
  void TearDown() override {
    // The engine is torn down while the store still exists, the reverse of the order in which they
    // were set up.
    test::EngineTest::TearDown();
    store.reset();
  }
  std::unique_ptr<engine::ResourceStore> store;
};

TEST_F(BakedLevelGroundTest, EveryLevelsGroundStaysUnderItsRoadAndUnderItsScenery) {
  const std::vector<std::string> paths = store->ListFolder("LevelPrefabs/", ".json");
  // An empty or misplaced folder would leave the loop below with nothing to check and the test
  // would pass.
  ASSERT_GE(paths.size(), 8u);
  for (const std::string& path : paths) {
    // The set-up takes the level's name without its folder, so the prefix is cut off.
    const std::string name = path.substr(game::LevelPrefabConfig::kLevelPrefabsFolder.size());
    SCOPED_TRACE(name);
    ASSERT_TRUE(game::LevelPrefabConfig::PerformInitialSetup(name));
    game::LevelPrefabConfig& level = *game::LevelPrefabConfig::Current();
    // No fog and no camera: the ground reaches the default far plane, as the dressing's does.
    const game::GroundGrid grid = game::GroundGrid::Build(level.RoadSlices(), 1000.0f);
    ASSERT_FALSE(grid.empty());
    const std::vector<game::RoadSlice>& slices = level.RoadSlices();
    float worst = -1e9f;
    for (size_t s = 0; s + 1 < slices.size(); ++s) {
      for (float t = 0.0f; t < 1.0f; t += 0.2f) {
        // All seven points of a slice are followed to the next one, so banked edges and the centre
        // line are both covered.
        for (int k = 0; k < game::kRoadSlicePointCount; ++k) {
          const Vector3 road = Vector3::LerpUnclamped(slices[s].points[static_cast<size_t>(k)].position,
                                                      slices[s + 1].points[static_cast<size_t>(k)].position, t);
          worst = std::max(worst, grid.HeightAt(road.x, road.z) - road.y);
        }
      }
    }
    EXPECT_LT(worst, -0.05f);

    // Dressing puts the scenery on the ground, so piece positions are read only after it.
    game::DressLevel(level, game::LevelConfig{});
    const std::vector<game::SceneryPiece*> pieces = level.gameObject().GetComponentsInChildren<game::SceneryPiece>(true);
    EXPECT_FALSE(pieces.empty());
    int floating = 0;
    for (const game::SceneryPiece* piece : pieces) {
      const Vector3 at = piece->transform().position();
      // Only pieces above the ground count; one that is sunk into it is accepted here.
      if (at.y > grid.HeightAt(at.x, at.z) + 1e-3f) ++floating;
    }
    EXPECT_EQ(floating, 0) << pieces.size() << " pieces";
    Frame();
  }
}

TEST(GroundReachTest, ReachesWhereTheFogHidesTheGroundOrTheFarPlane) {
  struct Case {
    bool fog;
    engine::FogMode mode;
    float end;
    float density;
    float expected;
  };
  // Linear fog reaches its end distance, capped by the far plane of 1000. The other modes use the
  // distance where 1 percent still shows: ln 100 / 0.01 = 460.5, and sqrt(ln 100) / 0.01 = 214.6
  // for the squared one. Density 0 never hides anything, so the far plane decides.
  const Case cases[] = {
      {false, engine::FogMode::Linear, 200.0f, 0.01f, 1000.0f},
      {true, engine::FogMode::Linear, 200.0f, 0.01f, 200.0f},
      {true, engine::FogMode::Linear, 5000.0f, 0.01f, 1000.0f},
      {true, engine::FogMode::Exponential, 200.0f, 0.01f, 460.5f},
      {true, engine::FogMode::ExponentialSquared, 200.0f, 0.01f, 214.6f},
      {true, engine::FogMode::Exponential, 200.0f, 0.0f, 1000.0f},
  };
  for (const Case& c : cases) {
    engine::RenderSettings settings;
    settings.fog = c.fog;
    settings.fogMode = c.mode;
    settings.fogEndDistance = c.end;
    settings.fogDensity = c.density;
    EXPECT_NEAR(game::GroundReach(settings, 1000.0f), c.expected, 0.5f) << static_cast<int>(c.mode);
  }
}

TEST(GroundGridTest, FineCellsNearTheRoadWideningOutToTheReach) {
  const std::vector<game::RoadSlice> road = Switchback();
  const game::GroundGrid grid = game::GroundGrid::Build(road, 900.0f);
  ASSERT_FALSE(grid.empty());
  for (const std::span<const float> lines : {grid.xs(), grid.zs()}) {
    ASSERT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    float finest = 1e9f;
    for (size_t i = 1; i < lines.size(); ++i) finest = std::min(finest, lines[i] - lines[i - 1]);
    // Two equal lines would make cells of no width, and a height inside one could not be
    // interpolated.
    EXPECT_GT(finest, 0.0f);
    EXPECT_LE(finest, 10.0f);
    // The road is about 338 m long in z, so with 900 m on both sides an even 10 m spacing would
    // take more than 200 lines; passing needs wider cells far out.
    EXPECT_LT(lines.size(), 200u) << "the far ground is coarse";
  }
  float lowestX = 1e9f;
  float highestZ = -1e9f;
  for (const game::RoadSlice& slice : road) {
    for (const game::RoadSlicePoint& point : slice.points) {
      lowestX = std::min(lowestX, point.position.x);
      highestZ = std::max(highestZ, point.position.z);
    }
  }
  // The reach counts from the outermost road points and not from the centre line: the left edge at
  // -6 puts the first line at -906.
  EXPECT_NEAR(grid.xs().front(), lowestX - 900.0f, 0.01f);
  EXPECT_NEAR(grid.zs().back(), highestZ + 900.0f, 0.01f);
}

}  // namespace
