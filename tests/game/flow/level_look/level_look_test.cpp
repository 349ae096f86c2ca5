// The level dressing: scenery pieces become a few combined meshes, and every shape stays inside the
// footprint the track baker keeps clear of the road.
#include "game/flow/level_look/level_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_pipeline.h"
#include "game/data/catalogues/level_config.h"
#include "game/race/track/level_prefab_config.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::SceneryKind;

// Each test hangs pieces under Scenery with AddPiece, calls DressLevel on the level, then reads
// the outcome from DrawnRenderers, the log or a rendered frame. Until DressLevel runs, a piece
// made here is plain data with no mesh of its own set by the fixture.
class LevelLookTest : public test::EngineTest {
 protected:
  engine::NullRenderBackend backend;
  engine::RenderPipeline pipeline{backend};
  game::LevelPrefabConfig* level = nullptr;
  engine::GameObject* scenery = nullptr;

  void SetUp() override {
    engine::GameObject* root = engine::GameObject::Create("Level_Test");
    level = root->AddComponent<game::LevelPrefabConfig>();
    // Scenery hangs below the level's own object because DressLevel is handed the level component
    // and a config, not the pieces.
    scenery = engine::GameObject::Create("Scenery", &root->transform());
  }

  // Kind, variant and scale go in unchecked, so a test can pass values that name no shape. The
  // returned reference points at a component of the new object and is of no use once that object
  // is destroyed.
  game::SceneryPiece& AddPiece(SceneryKind kind, int variant, engine::Color color, float scale,
                               const engine::Vector3& position) {
    engine::GameObject* object = engine::GameObject::Create("Piece", &scenery->transform());
    object->transform().SetLocalPosition(position);
    auto* piece = object->AddComponent<game::SceneryPiece>();
    piece->kind = kind;
    piece->variant = variant;
    piece->color = color;
    piece->scale = scale;
    return *piece;
  }

  std::vector<engine::MeshRenderer*> DrawnRenderers() const {
    std::vector<engine::MeshRenderer*> drawn;
    // Only enabled renderers count as drawn. That separates the combined meshes from renderers
    // below Scenery that are switched off.
    for (engine::MeshRenderer* renderer : scenery->GetComponentsInChildren<engine::MeshRenderer>())
      if (renderer->enabled()) drawn.push_back(renderer);
    return drawn;
  }
};

TEST_F(LevelLookTest, ManyPiecesOfEveryKindAndColourBecomeOneDrawCallPerCell) {
  // The second tint has a red of 1.5, so a channel above 1 goes through combining too.
  const engine::Color colours[] = {engine::Color::white, {1.5f, 0.9f, 0.6f, 1.0f}, {0.7f, 0.8f, 0.9f, 1.0f}};
  size_t triangles = 0;
  int count = 0;
  for (const game::SceneryKindInfo& kind : game::SceneryKinds()) {
    for (int variant = 0; variant < kind.variants; ++variant) {
      for (const engine::Color& colour : colours) {
        // The four copies have scales 0.5, 0.75, 1 and 1.25. Because count advances with each
        // copy, no two pieces share a spot: piece 15 stands at x = 5 + 1 * 10 = 15 and z = 5 + 1 *
        // 9 = 14, and x never passes 135.
        for (int copy = 0; copy < 4; ++copy, ++count) {
          // Spread over one 150 m cell of the level.
          const engine::Vector3 at{5.0f + static_cast<float>(count % 14) * 10.0f, 0.0f,
                                   5.0f + static_cast<float>(count / 14) * 9.0f};
          AddPiece(kind.kind, variant, colour, 0.5f + 0.25f * static_cast<float>(copy), at);
          // Scaling leaves the number of triangles alone, so the sum over the single shapes is
          // what the combined mesh must hold.
          triangles += game::SceneryMesh(kind.kind, variant, colour)->triangles.size() / 3;
        }
      }
    }
  }
  // Guards the layout when kinds or variants are added: row 16 ends at z = 149, row 17 would give
  // 158 and spill into the next cell, and the single mesh expected below would no longer hold.
  ASSERT_LT(5.0f + static_cast<float>(count / 14) * 9.0f, 150.0f);
  auto* camera = engine::GameObject::Create("Camera");
  // Looks straight down from 300 m above the middle of the cell, so that culling does not take the
  // combined mesh out of the frame.
  camera->transform().SetPositionAndRotation({75.0f, 300.0f, 75.0f}, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  camera->AddComponent<engine::Camera>();

  game::DressLevel(*level, game::LevelConfig{});

  const std::vector<engine::MeshRenderer*> drawn = DrawnRenderers();
  // Has to stop the test on failure, since front() on an empty list is undefined.
  ASSERT_EQ(drawn.size(), 1u) << count << " pieces";
  EXPECT_EQ(drawn.front()->gameObject().layer(), scenery->layer());
  pipeline.Render();
  EXPECT_EQ(backend.lastFrame().drawCalls, 1);
  EXPECT_EQ(static_cast<size_t>(backend.lastFrame().triangles), triangles) << "every piece is in the combined mesh";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

  // Pieces in a second cell make a second combined mesh, so distant scenery can still be culled.
  engine::Destroy(&drawn.front()->gameObject());
  // The old combined mesh and the old pieces both have to go. Either would otherwise add renderers
  // to the final count.
  for (game::SceneryPiece* piece : scenery->GetComponentsInChildren<game::SceneryPiece>())
    engine::Destroy(&piece->gameObject());
  // A frame passes after the Destroy calls, so the second dressing finds just the two pieces added
  // next.
  Frame();
  AddPiece(SceneryKind::Tree, 0, engine::Color::white, 1.0f, {10.0f, 0.0f, 10.0f});
  // With 150 m cells, z = 10 falls in cell 0 and z = 400 in cell 2, so the two pieces cannot share
  // a mesh.
  AddPiece(SceneryKind::Rock, 0, engine::Color::white, 1.0f, {10.0f, 0.0f, 400.0f});
  game::DressLevel(*level, game::LevelConfig{});
  EXPECT_EQ(DrawnRenderers().size(), 2u);
}

// One good tree stands among four pieces that each fail for a different reason: kind, variant,
// zero scale and NaN scale.
TEST_F(LevelLookTest, PiecesThatNameNoShapeAreLeftOutWithOneWarning) {
  AddPiece(SceneryKind::Tree, 1, engine::Color::white, 1.0f, {10.0f, 0.0f, 10.0f});
  AddPiece(static_cast<SceneryKind>(9), 0, engine::Color::white, 1.0f, {20.0f, 0.0f, 10.0f});
  AddPiece(SceneryKind::Building, 4, engine::Color::white, 1.0f, {30.0f, 0.0f, 10.0f});
  AddPiece(SceneryKind::Rock, 0, engine::Color::white, 0.0f, {40.0f, 0.0f, 10.0f});
  // NaN compares false with everything, so a test such as scale <= 0 would let it through. It
  // needs a case of its own beside the zero.
  AddPiece(SceneryKind::Rock, 0, engine::Color::white, std::nanf(""), {50.0f, 0.0f, 10.0f});

  game::DressLevel(*level, game::LevelConfig{});

  const std::vector<engine::MeshRenderer*> drawn = DrawnRenderers();
  ASSERT_EQ(drawn.size(), 1u);
  // The combined mesh has as many triangles as the tree alone, so none of the four others added
  // geometry.
  EXPECT_EQ(drawn.front()->GetComponent<engine::MeshFilter>()->sharedMesh()->triangles.size(),
            game::SceneryMesh(SceneryKind::Tree, 1, engine::Color::white)->triangles.size());
  // The four rejects are counted into a single message: five pieces added, one drawn, four
  // reported.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("4 scenery pieces of Level_Test"));
}

TEST_F(LevelLookTest, PiecesShareAShapeOnlyWhenTheyHaveTheSameColour) {
  // Tints above 1 brighten; two of them must not fall together as one saturated colour.
  game::SceneryPiece& pale = AddPiece(SceneryKind::Rock, 2, {1.2f, 1.0f, 1.0f, 1.0f}, 1.0f, {10.0f, 0.0f, 10.0f});
  game::SceneryPiece& red = AddPiece(SceneryKind::Rock, 2, {1.8f, 1.0f, 1.0f, 1.0f}, 1.0f, {20.0f, 0.0f, 10.0f});
  game::SceneryPiece& alsoRed = AddPiece(SceneryKind::Rock, 2, {1.8f, 1.0f, 1.0f, 1.0f}, 1.0f, {30.0f, 0.0f, 10.0f});

  game::DressLevel(*level, game::LevelConfig{});

  // Reads the mesh held by the piece's own filter. AddPiece sets none, so this makes sense only
  // after DressLevel.
  auto shape = [](const game::SceneryPiece& piece) { return piece.GetComponent<engine::MeshFilter>()->sharedMesh(); };
  ASSERT_NE(shape(pale), nullptr);
  // Compares pointers: equal kind, variant and colour must give the very same mesh object, not
  // just an equal one.
  EXPECT_EQ(shape(red), shape(alsoRed));
  ASSERT_NE(shape(pale), shape(red));
  // The tint is baked into the vertex colours. If 1.2 and 1.8 were both cut to 1, the two reds
  // would be equal and this would fail.
  EXPECT_LT(shape(pale)->colors.front().r, shape(red)->colors.front().r);
}

TEST(SceneryMeshTest, EveryShapeStaysInsideItsKindsFootprintAndTakesItsColour) {
  for (const game::SceneryKindInfo& kind : game::SceneryKinds()) {
    for (int variant = 0; variant < kind.variants; ++variant) {
      SCOPED_TRACE(testing::Message() << kind.name << " " << variant);
      const auto plain = game::SceneryMesh(kind.kind, variant, engine::Color::white);
      const auto dark = game::SceneryMesh(kind.kind, variant, {0.5f, 0.5f, 0.5f, 1.0f});
      ASSERT_NE(plain, nullptr);
      ASSERT_NE(dark, nullptr);
      ASSERT_FALSE(plain->triangles.empty());
      float reach = 0.0f;
      // Reach is the largest distance from the vertical axis, with height ignored: a vertex at x =
      // 3, z = 4 reaches 5. Turning a piece about its own axis does not change it, so the limit
      // holds for any heading.
      for (const engine::Vector3& v : plain->vertices) reach = std::max(reach, std::sqrt(v.x * v.x + v.z * v.z));
      EXPECT_LE(reach, kind.footprintRadius);
      EXPECT_GE(plain->bounds.min().y, -1e-4f) << "stands on its origin";
      // The loop below indexes both colour lists with one counter, so their sizes must match
      // first.
      ASSERT_EQ(plain->colors.size(), dark->colors.size());
      int darker = 0;
      for (size_t i = 0; i < plain->colors.size(); ++i) darker += dark->colors[i].g < plain->colors[i].g ? 1 : 0;
      // One darker vertex is enough; the tint need not reach the whole shape.
      EXPECT_GT(darker, 0);
    }
    // Valid variants run from 0 to variants - 1. The first number past the end and -1 must both
    // give null instead of a neighbouring shape.
    EXPECT_EQ(game::SceneryMesh(kind.kind, kind.variants, engine::Color::white), nullptr);
    EXPECT_EQ(game::SceneryMesh(kind.kind, -1, engine::Color::white), nullptr);
  }
}

}  // namespace
