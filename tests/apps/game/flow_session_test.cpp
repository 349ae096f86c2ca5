// The race as the game runs it, drawn into a recording backend: every car on the grid (the player's
// and the opponents) wears four tyre models that follow their wheel colliders as the cars
// roll and the front wheels steer, the player's tyres are drawn where its interpolated car is
// drawn, and the frame stays within the draw-call budget. After the player's finish the next level
// takes the place of the finished one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "game/flow/flow_session.h"
#include "tests/apps/game/flow_race_start.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/pose_interpolation.h"
#include "engine/render/render_pipeline.h"
#include "engine/resources/resource_store.h"
#include "game/data/catalogues/levels_config.h"
#include "game/data/the.h"
#include "framework/vfx/vfx_manager.h"
#include "game/race/cars/car_actor.h"
#include "game/race/obstacles/obstacle.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/cars/race_cars.h"
#include "game/race/input/player_car_controls.h"
#include "game/race/track/level_prefab_config.h"
#include "sdk/vehicle_visuals/wheel_visual.h"
#include "tests/framework/framework_test.h"

namespace {

constexpr float kFrame = 1.0f / 90.0f;
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
// 576 of 960 pixels; the fixture's finger events all share this height, so drags are purely
// sideways.
constexpr float kFingerY = kScreenHeight * 0.6f;
constexpr int kDrawCallBudget = 150;

// The null backend's counts plus the drawn items themselves, kept for the last frame.
class RecordingBackend final : public engine::RenderBackend {
 public:
  int screenWidth() const override { return kScreenWidth; }
  int screenHeight() const override { return kScreenHeight; }
  // Clearing here rather than in EndFrame leaves the finished frame readable by the tests until
  // the next one begins.
  void BeginFrame(const engine::FrameEnvironment&) override {
    items.clear();
    drawCalls = 0;
  }
  // Appends, because a frame may draw several passes. The draw-call count adds batches, not items,
  // so grouping items lowers it.
  void DrawPass(const engine::CameraPass& pass) override {
    items.insert(items.end(), pass.items.begin(), pass.items.end());
    drawCalls += static_cast<int>(pass.batches.size());
  }
  void EndFrame() override {}

  std::vector<engine::DrawItem> items;
  int drawCalls = 0;
};

// Borrowed pointers, good only while the car exists. The model is null when the wheel has no
// visual or the visual has no model linked.
struct Tyre {
  engine::WheelCollider* wheel;
  engine::Transform* model;
};

// Every test starts from a race already under way. A fatal assertion cannot be used in a
// constructor, so the outcome of the run-up is kept in `racing` for the tests to assert.
class FlowSessionTest : public test::FrameworkTest {
 protected:
  FlowSessionTest() {
    inputSystem = std::make_unique<engine::InputSystem>(input);
    input.Add(0.0, engine::InputEvent::ScreenSize(kScreenWidth, kScreenHeight));
    FingerDown(0.0, kScreenWidth * 0.5f);
    pipeline = std::make_unique<engine::RenderPipeline>(backend);
    renderHook = engine.AddHook(engine::FramePhase::Render, [this] { pipeline->Render(); });
    // Set before the session is made, so the session starts from an empty store in memory and not
    // from saves on disk.
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    session = std::make_unique<game::FlowSession>(0);
    racing = test::RunUntilRacing(engine, kFrame, input, kScreenWidth * 0.5f, kFingerY);
  }

  // The session goes first, while the input, pipeline and store it ran with still exist. The
  // render hook calls through `this`, so it has to be removed before the fixture's members are
  // destroyed. The shared store is cleared last, so the base teardown still finds it.
  void TearDown() override {
    session.reset();
    engine.RemoveHook(renderHook);
    game::PlayerCarControls::SetSource(nullptr);
    FrameworkTest::TearDown();
    engine::KeyValueStore::SetShared(nullptr);
  }

  // Finger 1 is also the one RunUntilRacing puts down, so a later FingerMove continues that same
  // touch.
  void FingerDown(double time, float x) { input.Add(time, engine::InputEvent::FingerDown(1, {x, kFingerY})); }
  void FingerMove(double time, float x) { input.Add(time, engine::InputEvent::FingerMove(1, {x, kFingerY})); }

  // The tyre model each wheel visual moves, for every wheel of `car`.
  static std::vector<Tyre> TyresOf(game::CarActor& car) {
    std::vector<Tyre> tyres;
    for (const engine::Ref<engine::WheelCollider>& wheel : car.wheelColliders) {
      auto* visual = wheel->GetComponent<sdk::WheelVisual>();
      tyres.push_back({wheel.get(), visual != nullptr ? visual->wheelModel.get() : nullptr});
    }
    return tyres;
  }

  // A failed ASSERT leaves only this helper, not the test that called it; a caller that should
  // stop must look at HasFailure itself.
  static void ExpectModelsFollowColliders(game::CarActor& car) {
    for (const Tyre& tyre : TyresOf(car)) {
      ASSERT_NE(tyre.model, nullptr) << car.gameObject().name();
      engine::Vector3 position;
      engine::Quaternion rotation;
      tyre.wheel->GetWorldPose(position, rotation);
      EXPECT_LT(engine::Vector3::Distance(tyre.model->position(), position), 1e-3f) << car.gameObject().name();
      EXPECT_LT(engine::Quaternion::Angle(tyre.model->rotation(), rotation), 0.1f) << car.gameObject().name();
    }
  }

  // Members are destroyed in reverse order, so the pipeline goes before the backend it draws into
  // and the input system before its source.
  engine::ScriptedInputSource input;
  std::unique_ptr<engine::InputSystem> inputSystem;
  engine::ResourceStore store;
  RecordingBackend backend;
  std::unique_ptr<engine::RenderPipeline> pipeline;
  engine::Engine::HookToken renderHook = 0;
  std::unique_ptr<game::FlowSession> session;
  bool racing = false;
};

// The session makes the effects manager as start-up does: the level's obstacles made their effects
// ready with it, and an effect plays and frees itself.
TEST_F(FlowSessionTest, EffectsPlayThroughTheGamesEffectsManager) {
  ASSERT_TRUE(racing);
  framework::VFXManager* effects = framework::VFXManager::Instance();
  ASSERT_NE(effects, nullptr);
  int ready = 0;
  // The counts are summed over the five names, so the check holds whichever of these effects the
  // level's obstacles prepared.
  for (const char* name : {"Explosion", "Sparks", "Smoke", "Debris", "Dust"}) ready += effects->InstanceCount(name);
  EXPECT_GE(ready, game::Obstacle::kEffectsReady);
  // The cast gives null both when nothing was played and when the effect is of another type, so
  // one assertion covers both.
  auto* played = dynamic_cast<framework::BaseVFX*>(effects->PlayEffect("Sparks", {}, engine::Quaternion::identity));
  ASSERT_NE(played, nullptr);
  EXPECT_TRUE(played->gameObject().activeSelf());
  EXPECT_FALSE(played->CanBeUsed());
  // Stops at the first frame the effect is free again, and after 120 frames of 1/90 s, about 1.33
  // s, at the latest.
  for (int i = 0; i < 120 && !played->CanBeUsed(); ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(played->CanBeUsed()) << "its particles are gone within two seconds";
}

TEST_F(FlowSessionTest, EveryCarWearsFourTyresThatRollAndSteerWithItsWheels) {
  ASSERT_TRUE(racing);
  const std::vector<engine::Ref<game::CarActor>>& cars = game::RaceCars::All();
  ASSERT_EQ(cars.size(), static_cast<size_t>(test::CarsOnGrid()));
  for (const engine::Ref<game::CarActor>& car : cars) {
    const std::vector<Tyre> tyres = TyresOf(*car);
    ASSERT_EQ(tyres.size(), 4u) << car->gameObject().name();
    for (const Tyre& tyre : tyres) {
      ASSERT_NE(tyre.model, nullptr) << car->gameObject().name();
      const auto* filter = tyre.model->GetComponent<engine::MeshFilter>();
      const auto* renderer = tyre.model->GetComponent<engine::MeshRenderer>();
      // All three are needed for a tyre to appear: a filter, a mesh in it, and a renderer.
      ASSERT_TRUE(filter != nullptr && filter->sharedMesh() != nullptr && renderer != nullptr)
          << car->gameObject().name() << ": a wheel without a drawn tyre";
      EXPECT_TRUE(renderer->enabled());
    }
  }

  // Two seconds of driving with the finger held, then a drag to the right: the player's front
  // wheels turn toward the new lane.
  Frames(180, kFrame);
  game::CarActor& player = *game::PlayerCarActor::Current();
  const std::vector<Tyre> playerTyres = TyresOf(player);
  // Local rotation leaves out the turning of the parent, so the later comparison shows the wheel's
  // own motion. Tyre 2 is taken as a rear one and tyre 0 as a front one, which relies on the order
  // of wheelColliders.
  const engine::Quaternion rolledFrom = playerTyres[2].model->localRotation();
  const double dragStart = engine::Time::unscaledTime();
  // Six moves stamped one frame apart, each 5% of the width: from 270 pixels to 0.8 of 540, which
  // is 432. They are queued ahead and take effect as the frames below reach their times.
  for (int i = 1; i <= 6; ++i)
    FingerMove(dragStart + i * kFrame, kScreenWidth * (0.5f + 0.05f * i));
  // The peak is kept rather than the final angle, since the wheels can straighten again before the
  // 30 frames end. The absolute value makes the check independent of the sign used for right.
  float largestSteer = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Frame(kFrame);
    largestSteer = std::max(largestSteer, std::abs(playerTyres[0].wheel->steerAngle()));
    ExpectModelsFollowColliders(player);
    // Ends the test at the first bad frame instead of repeating the same failure for the rest of
    // the loop.
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(largestSteer, 1.0f) << "the front wheels steer for the lane change";
  EXPECT_GT(engine::Quaternion::Angle(playerTyres[2].model->localRotation(), rolledFrom), 5.0f) << "the rear tyre rolls";
  for (const engine::Ref<game::CarActor>& car : cars) ExpectModelsFollowColliders(*car);
}

TEST_F(FlowSessionTest, TheNextLevelReplacesTheFinishedOne) {
  Frames(90, kFrame);
  const game::LevelsConfig& levels = game::LevelsConfig::Instance();
  // Index 1 is looked up below, so the catalogue must hold at least two levels.
  ASSERT_GT(levels.LevelsCount(), 1);
  // Held as a Ref because it turns false once its object is destroyed; a raw pointer could not be
  // asked that after the level has gone.
  engine::Ref<game::LevelPrefabConfig> finished(game::LevelPrefabConfig::Current());
  ASSERT_TRUE(finished);
  // Raising the event ends the race without driving to the line. It has to take the phase out of
  // Racing at once, because RunUntilRacing returns on its first pass while a level is still in
  // that phase.
  game::The::EventManager().PlayerFinished.Invoke();
  // The windows after the race, the transition, the start screen and the countdown.
  ASSERT_TRUE(test::RunUntilRacing(engine, kFrame, input, kScreenWidth * 0.5f, kFingerY));

  EXPECT_FALSE(finished) << "the finished level is gone, with its road, walls and triggers";
  // Searches the whole engine rather than asking Current, so a finished level left beside the new
  // one would show up as a second entry.
  const std::vector<game::LevelPrefabConfig*> loaded = engine.FindObjectsOfType<game::LevelPrefabConfig>(true);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], game::LevelPrefabConfig::Current());
  // The session began on an empty store, so a single finish leads from index 0 to index 1.
  EXPECT_EQ(loaded[0]->gameObject().name(), levels.GetLevelConfigByIndex(1).levelPrefabName);
  ASSERT_EQ(game::RaceCars::All().size(), static_cast<size_t>(test::CarsOnGrid()));
  for (const engine::Ref<game::CarActor>& car : game::RaceCars::All())
    EXPECT_TRUE(car && car->gameObject().activeInHierarchy());
}

TEST_F(FlowSessionTest, ThePlayersTyresAreDrawnWithItsInterpolatedCarWithinTheBudget) {
  Frames(200, kFrame);
  game::CarActor& player = *game::PlayerCarActor::Current();
  const auto* interpolation = player.GetComponent<engine::PoseInterpolation>();
  ASSERT_NE(interpolation, nullptr);
  for (const Tyre& tyre : TyresOf(player)) {
    const engine::Mesh* mesh = tyre.model->GetComponent<engine::MeshFilter>()->sharedMesh().get();
    // The transform holds the uncorrected pose, while the car is drawn at an interpolated one.
    // Applying the car's correction to the tyre's position gives the place where it should be
    // drawn.
    const engine::Vector3 expected = interpolation->correction().MultiplyPoint3x4(tyre.model->position());
    bool drawn = false;
    // Both mesh and position must match, because several tyres may share one mesh and the mesh
    // alone would not tell which of them was drawn.
    for (const engine::DrawItem& item : backend.items)
      drawn = drawn || (item.mesh == mesh && engine::Vector3::Distance(item.localToWorld.GetPosition(), expected) < 1e-3f);
    EXPECT_TRUE(drawn) << tyre.model->parent()->gameObject().name() << " is not drawn where its car is drawn";
  }
  // Covers all passes of the last frame only, as the backend resets its count at each BeginFrame.
  EXPECT_LE(backend.drawCalls, kDrawCallBudget);
}

}  // namespace
