// Set pieces drawn by the GL backend under SDL's offscreen driver (skipped where no GLES 3.0 context
// can be made): a cannon firing over the road at an ice block, and an explosion close up. Coarse
// colour shares, not golden images; the shots are written next to the test for the docs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/png_codec.h"
#include "engine/render/procedural/shapes.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_settings.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "game/flow/level_look/obstacle_dressing.h"
#include "game/race/obstacles/obstacle_effects.h"
#include "game/race/obstacles/obstacle_look.h"
#include "game/race/trackside/set_piece_templates.h"
#include "game/race/trackside/trackside_components.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/framework/framework_test.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

// The window size, the camera's aspect and the pixel arithmetic in Share come from these two, so
// changing them moves all three together.
constexpr int kWidth = 360;
constexpr int kHeight = 480;

// The upper limit on green keeps out near-white and pale yellow, the one on blue keeps out greys.
// The road's 0.42 red is about 107 of 255, too dark to count.
bool IsFire(Color32 c) { return c.r > 180 && c.g > 60 && c.g < 200 && c.b < 120; }
// The skybox colour set in SetUp, 0.45, 0.65, 0.92, is about 115, 166, 235 in bytes: blue is above
// 180 and leads red by 120.
bool IsSky(Color32 c) { return c.b > 180 && c.b > c.r + 30; }
bool IsIce(Color32 c) { return c.b > 170 && c.g > 150 && c.r > 110 && c.r < c.b; }

class SetPieceScreenshotTest : public test::FrameworkTest {
 protected:
  void SetUp() override {
    // Set before the window is made, since SDL picks its driver when video starts; the final 1
    // overrides a driver already named in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      window = std::make_unique<engine::GlWindow>(engine::GlWindowSettings{"test", kWidth, kHeight, false, false});
      backend = std::make_unique<engine::GlRenderBackend>(*window);
    } catch (const engine::GlWindowError& e) {
      // The skip leaves SetUp here, with the pipeline still null. The test body does not run but
      // TearDown does, and resetting null pointers is harmless.
      GTEST_SKIP() << "No offscreen GLES 3.0 here: " << e.what();
    }
    pipeline = std::make_unique<engine::RenderPipeline>(*backend);
    // The settings are shared state, so they start from their defaults here and are put back in
    // TearDown.
    engine::RenderSettings::Reset();
    engine::RenderSettings::Current().skyboxColor = {0.45f, 0.65f, 0.92f, 1.0f};
    game::RegisterTracksideComponents();
    game::RegisterObstacleEffects();
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform().SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<engine::Light>();
  }
  void TearDown() override {
    // Scene objects go first, while the backend and its GL context still exist; then pipeline,
    // backend and window go in the reverse of the order they were built.
    engine.Shutdown();
    pipeline.reset();
    backend.reset();
    window.reset();
    engine::RenderSettings::Reset();
    FrameworkTest::TearDown();
  }

  void LookFrom(const Vector3& position, const Vector3& target) {
    auto* object = engine::GameObject::Create("Camera");
    object->transform().SetPosition(position);
    object->transform().LookAt(target);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetAspect(static_cast<float>(kWidth) / static_cast<float>(kHeight));
  }

  // Only records the look's shape, size and colour; the tests hand the object to DressObstacles
  // afterwards. The position is local, so with a parent it counts from there: the barrel sits 1.8
  // above the cannon's origin.
  engine::GameObject& Part(const char* name, const Vector3& position, game::ObstacleShape shape, const Vector3& size,
                           Color color, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    auto* look = object->AddComponent<game::ObstacleLook>();
    look->shape = shape;
    look->size = size;
    look->color = color;
    return *object;
  }

  // A stretch of road, grass either side.
  void Road() {
    // The strips meet without gap or overlap: the road spans x -6 to 6, the right-hand grass 31 -
    // 25 = 6 to 56. A 0.2 high box centred at -0.1 has its top at y 0, where the set pieces stand.
    for (auto [x, width, color] : {std::tuple{0.0f, 12.0f, Color{0.42f, 0.42f, 0.44f, 1.0f}},
                                   std::tuple{-31.0f, 50.0f, Color{0.3f, 0.55f, 0.25f, 1.0f}},
                                   std::tuple{31.0f, 50.0f, Color{0.3f, 0.55f, 0.25f, 1.0f}}}) {
      auto* ground = engine::GameObject::Create("Ground");
      ground->transform().SetPosition({x, -0.1f, 40.0f});
      ground->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::BoxMesh({width, 0.2f, 120.0f}));
      // One material per strip, because the colour is set on the material itself and a shared one
      // would give the three the same colour.
      auto material = std::make_shared<engine::Material>("Lit");
      material->SetColor(color);
      ground->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
  }

  // The named effect, played and run `seconds` on.
  void Burst(const char* name, const Vector3& at, float seconds) {
    engine::TemplateHandle effect = engine::ResourceStore::Current().Load<engine::Template>(std::string("VFX/") + name);
    // A failed ASSERT returns from Burst only; the test carries on to its shot without this
    // effect.
    ASSERT_NE(nullptr, effect);
    engine::GameObject* instance = effect->Instantiate(at, engine::Quaternion::identity, nullptr);
    instance->SetActive(true);
    auto* fountain = instance->GetComponentInChildren<engine::ParticleSystem>(true);
    fountain->Play();
    // Stepped by hand rather than by engine frames, so each effect stops at its own age: 0.3 s is
    // about 18 steps. No frame runs before the shot, so the ages hold.
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
      for (engine::ParticleSystem* spray : instance->GetComponentsInChildren<engine::ParticleSystem>(true))
        spray->Simulate(1.0f / 60.0f);
  }

  // Renders, writes `file` and returns the share of pixels in the region (fractions, y from the
  // top) that pass `test`.
  std::vector<Color32> Shoot(const std::string& file) {
    pipeline->Render();
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    backend->ReadScreen(pixels, w, h);
    // EXPECT, as ASSERT cannot be used in a function that returns a value; the colour checks still
    // run if the file cannot be written.
    EXPECT_TRUE(engine::WritePng(file, w, h, pixels));
    return pixels;
  }
  template <class Test>
  static float Share(const std::vector<Color32>& pixels, float x0, float x1, float top0, float top1, Test test) {
    int hits = 0, total = 0;
    // Fractions are cut to whole pixels and the far edge is left out: 0 to 0.15 of 480 is rows 0
    // to 71. They must stay within 0 to 1, as the index is not checked.
    for (int y = static_cast<int>(top0 * kHeight); y < static_cast<int>(top1 * kHeight); ++y)
      for (int x = static_cast<int>(x0 * kWidth); x < static_cast<int>(x1 * kWidth); ++x) {
        ++total;
        // The pixels are stored bottom row first, so y 0, the top, reads row 479.
        hits += test(pixels[static_cast<size_t>((kHeight - 1 - y) * kWidth + x)]) ? 1 : 0;
      }
    // An empty region gives 0 instead of dividing by zero.
    return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
  }

  test::AssetFolder assets;
  std::unique_ptr<engine::GlWindow> window;
  std::unique_ptr<engine::GlRenderBackend> backend;
  std::unique_ptr<engine::RenderPipeline> pipeline;
};

TEST_F(SetPieceScreenshotTest, ACannonFiresAcrossTheRoadPastAnIceBlock) {
  Road();
  engine::GameObject& cannon = Part("Cannon", {8.5f, 0.0f, 30.0f}, game::ObstacleShape::Box, {2.2f, 1.2f, 2.2f},
                                    {0.3f, 0.32f, 0.28f, 1.0f});
  engine::GameObject& barrel = Part("Barrel", {0.0f, 1.8f, 0.0f}, game::ObstacleShape::Box, {0.7f, 0.7f, 3.0f},
                                    {0.12f, 0.12f, 0.14f, 1.0f}, &cannon.transform());
  // Aimed after parenting, as the direction depends on where the barrel stands in the world.
  barrel.transform().LookAt(Vector3{-2.0f, 0.0f, 12.0f});
  Part("Ice", {-3.5f, 0.0f, 22.0f}, game::ObstacleShape::Box, {2.4f, 2.0f, 2.0f}, {0.7f, 0.9f, 1.0f, 0.85f});
  engine::GameObject& root = *engine::GameObject::Create("SetPieces");
  cannon.transform().SetParent(&root.transform());
  game::DressObstacles(root);
  // The ice block is not under root, so it needs a call of its own.
  game::DressObstacles(*engine::GameObject::Find("Ice"));
  // A shot on its way, the one before bursting on the road.
  engine::TemplateHandle bullet = engine::ResourceStore::Current().Load<engine::Template>(game::kCannonBulletTemplate);
  ASSERT_NE(nullptr, bullet);
  // No frame runs, so the shot hangs where it is put: roughly on the line from the cannon at x
  // 8.5, z 30 to the burst at x -1.5, z 14.
  bullet->Instantiate({3.0f, 1.4f, 21.0f}, engine::Quaternion::identity, nullptr);
  Burst("Explosion", {-1.5f, 0.0f, 14.0f}, 0.3f);
  Burst("Smoke", {-1.0f, 0.0f, 15.0f}, 0.8f);
  LookFrom({0.0f, 4.0f, -4.0f}, {0.0f, 1.0f, 18.0f});

  const std::vector<Color32> shot = Shoot("set_piece_cannon.png");
  EXPECT_GT(Share(shot, 0.0f, 1.0f, 0.0f, 0.15f, IsSky), 0.8f) << "sky at the top";
  // The region is 180 by 192 pixels, 34,560 in all, so at least 346 must look like fire.
  EXPECT_GT(Share(shot, 0.2f, 0.7f, 0.3f, 0.7f, IsFire), 0.01f) << "the burst on the road";
  EXPECT_GT(Share(shot, 0.0f, 0.5f, 0.3f, 0.6f, IsIce), 0.005f) << "the ice block on the left";
}

TEST_F(SetPieceScreenshotTest, AnExplosionIsABallOfFireWithSparksAndDebris) {
  Road();
  Burst("Explosion", {0.0f, 0.0f, 10.0f}, 0.35f);
  Burst("Sparks", {0.5f, 0.3f, 9.5f}, 0.15f);
  Burst("Debris", {-0.5f, 0.2f, 9.5f}, 0.3f);
  LookFrom({0.0f, 3.0f, -2.0f}, {0.0f, 2.5f, 10.0f});

  const std::vector<Color32> shot = Shoot("set_piece_explosion.png");
  EXPECT_GT(Share(shot, 0.25f, 0.75f, 0.2f, 0.7f, IsFire), 0.08f) << "a ball of fire in the middle";
  // The upper bound catches a frame washed in fire colours, which the check above would accept.
  EXPECT_LT(Share(shot, 0.0f, 0.15f, 0.0f, 0.15f, IsFire), 0.05f) << "and not the whole frame";
}

}  // namespace
