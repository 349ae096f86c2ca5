#include "engine/render/pose_interpolation.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "tests/engine/render_gl/render_scene.h"

namespace {

using engine::Vector3;

// Moves its object 1 m along x per fixed step, as a rigid body would.
class StepMover final : public engine::Component {
 protected:
  void FixedUpdate() override { transform().Translate({1.0f, 0.0f, 0.0f}, engine::Space::World); }
};

class PoseInterpolationTest : public test::RenderSceneTest {
 protected:
  void SetUp() override { engine::Time::SetFixedDeltaTime(0.02f); }
};

TEST_F(PoseInterpolationTest, DrawsBetweenTheLastTwoStepsByTheStepFraction) {
  auto* car = engine::GameObject::Create("Car");
  car->AddComponent<StepMover>();
  auto* interpolation = car->AddComponent<engine::PoseInterpolation>();
  auto* body = engine::GameObject::Create("Body", &car->transform());
  body->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});

  // 90 frames a second over 50 steps a second: 0, 1 or (after a long frame) 2 steps a frame.
  const struct {
    float delta;
    float live;  // x after the frame's steps
    float drawn;
  } frames[] = {
      {0.0f, 0.0f, 0.0f},       // first sight: the live pose
      {1.0f / 90.0f, 0.0f, 0.0f},   // no step yet
      {1.0f / 90.0f, 1.0f, 0.1111f},  // step 1; 0.00222 s into the next: 1/9 of the way from 0 to 1
      {1.0f / 90.0f, 1.0f, 0.6667f},  // no step; 0.01333 s in
      {1.0f / 90.0f, 2.0f, 1.2222f},  // step 2; 0.00444 s in
      {0.05f, 4.0f, 3.7222f},         // a long frame: steps 3 and 4; 0.01444 s in
  };
  for (const auto& f : frames) {
    Frame(f.delta);
    pipeline.Render();
    EXPECT_NEAR(car->transform().position().x, f.live, 1e-4f);
    EXPECT_NEAR(interpolation->drawPosition().x, f.drawn, 1e-3f) << "live " << f.live;
    // The child is drawn with its parent's correction.
    const Vector3 drawnChild = interpolation->correction().MultiplyPoint3x4(body->transform().position());
    EXPECT_NEAR(drawnChild.x, f.drawn, 1e-3f);
    EXPECT_NEAR(drawnChild.y, 1.0f, 1e-4f);
  }
}

TEST_F(PoseInterpolationTest, APoseSetOutsideTheStepsIsTakenAtOnce) {
  auto* camera = engine::GameObject::Create("Camera");
  auto* interpolation = camera->AddComponent<engine::PoseInterpolation>();
  camera->AddComponent<StepMover>();
  Frame(0.0f);
  pipeline.Render();
  Frame(0.03f);  // one step; halfway into the next
  pipeline.Render();
  EXPECT_NEAR(interpolation->drawPosition().x, 0.5f, 1e-3f);
  camera->transform().SetPositionAndRotation({50.0f, 0.0f, 0.0f}, engine::Quaternion::Euler(0, 90, 0));
  Frame(0.005f);  // no step this frame
  pipeline.Render();
  EXPECT_NEAR(interpolation->drawPosition().x, 50.0f, 1e-4f);
  EXPECT_NEAR(engine::Quaternion::Angle(interpolation->drawRotation(), engine::Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);
}

// Puts its object at x = 50 in its first Update (a respawn or a level start run by the flow).
class UpdateTeleporter final : public engine::Component {
 protected:
  void Update() override {
    if (done_) return;
    done_ = true;
    transform().SetPosition({50.0f, 0.0f, 0.0f});
  }

 private:
  bool done_ = false;
};

TEST_F(PoseInterpolationTest, ATeleportFollowedByAFrameWithAStepIsDrawnAtTheNewPlace) {
  auto* car = engine::GameObject::Create("Car");
  car->AddComponent<StepMover>();
  auto* interpolation = car->AddComponent<engine::PoseInterpolation>();
  Frame(0.0f);
  pipeline.Render();
  Frame(0.03f);  // x = 1, halfway into the next step
  pipeline.Render();
  ASSERT_NEAR(interpolation->drawPosition().x, 0.5f, 1e-3f);

  // Set between frames, then one step: the way runs from 50 to 51, not from 1.
  car->transform().SetPosition({50.0f, 0.0f, 0.0f});
  Frame(0.02f);
  pipeline.Render();
  EXPECT_NEAR(car->transform().position().x, 51.0f, 1e-4f);
  EXPECT_NEAR(interpolation->drawPosition().x, 50.5f, 1e-3f);
  // And the next frames carry on smoothly from there.
  Frame(0.02f);
  pipeline.Render();
  EXPECT_NEAR(interpolation->drawPosition().x, 51.5f, 1e-3f);
}

TEST_F(PoseInterpolationTest, ATeleportAfterTheStepsOfAFrameIsDrawnAtOnce) {
  auto* car = engine::GameObject::Create("Car");
  car->AddComponent<StepMover>();
  auto* interpolation = car->AddComponent<engine::PoseInterpolation>();
  Frame(0.0f);
  pipeline.Render();
  Frame(0.03f);
  pipeline.Render();
  car->AddComponent<UpdateTeleporter>();
  Frame(0.02f);  // a step to x = 2, then the Update puts it at 50
  pipeline.Render();
  EXPECT_NEAR(interpolation->drawPosition().x, 50.0f, 1e-4f);
  Frame(0.02f);  // one step on: halfway from 50 to 51
  pipeline.Render();
  EXPECT_NEAR(interpolation->drawPosition().x, 50.5f, 1e-3f);
}

TEST_F(PoseInterpolationTest, ACameraOnAnInterpolatedObjectViewsFromTheDrawnPose) {
  engine::Camera& camera = MakeCamera();
  camera.gameObject().AddComponent<StepMover>();
  camera.gameObject().AddComponent<engine::PoseInterpolation>();
  Frame(0.0f);
  Frame(0.03f);
  struct Positions final : engine::RenderBackend {
    Vector3 position;
    int screenWidth() const override { return 540; }
    int screenHeight() const override { return 960; }
    void BeginFrame(const engine::FrameEnvironment&) override {}
    void DrawPass(const engine::CameraPass& p) override { position = p.position; }
    void EndFrame() override {}
  } positions;
  engine::RenderPipeline viewing(positions);
  viewing.Render();  // first sight of the camera: its live pose
  Frame(0.02f);      // one more step, still half a step in
  viewing.Render();
  EXPECT_NEAR(positions.position.x, 1.5f, 1e-3f);
}

}  // namespace
