/*
 * Lets camera tests follow a pose step by step. CameraTest builds the scene, and its Steps runs
 * frames as long as one physics step, so a number of steps is also a number of behaviour updates.
 * PoseBehaviour either steps on the Physics layer and writes the camera itself, or, in
 * calculate-only mode, leaves the layer and only answers when asked for its pose. ExpectPose then
 * compares what the camera really holds.
 */
#pragma once
// A race camera with its animator on fresh layers, physics steps of 1/8 s (exact in binary, so blend
// ends fall on a known step), and a behaviour that holds a chosen pose.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "framework/animations/animations_tracker.h"
#include "game/data/events/event_manager.h"
#include "game/flow/camera/behaviour_update_layer.h"
#include "game/flow/camera/camera_animator.h"
#include "game/flow/camera/camera_behaviour_base.h"
#include "tests/framework/framework_test.h"

namespace test {

inline constexpr float kStep = 0.125f;

// Writes its pose while stepping on Physics; counts the poses asked of it.
class PoseBehaviour final : public game::CameraBehaviourBase, public framework::IRegisterableUpdatable {
 public:
  explicit PoseBehaviour(game::CameraData pose) : pose(pose) {}
  // Leaves the layer on destruction, so a behaviour dropped while stepping is not updated
  // afterwards.
  ~PoseBehaviour() override { game::BehaviourUpdateLayer::LeaveOnDestroy(*this, framework::EUpdateLayer::Physics); }

  const game::CameraData& cameraData() const override { return pose; }
  void Disable() override {
    game::BehaviourUpdateLayer::SetStepping(*this, framework::EUpdateLayer::Physics, false);
    ++disables;
  }
  game::CameraData CalculateCameraData(float) override {
    ++calculations;
    return pose;
  }
  // Stepping is the opposite of the mode: while a blend asks for the pose, this object must not
  // write the camera too.
  void ToggleCalculateOnlyMode(bool on) override {
    m_CalculateOnlyMode = on;
    game::BehaviourUpdateLayer::SetStepping(*this, framework::EUpdateLayer::Physics, !on);
  }
  bool IsRegistered() const override { return registered; }
  void SetIsRegistered(bool value) override { registered = value; }
  bool CanBeRemovedFromUpdate() const override { return false; }
  // Goes through CalculateCameraData, so its own steps and outside requests share one counter.
  void UpdateObject(float deltaTime) override { CalculateCameraData(deltaTime).Apply(camera.Checked()); }

  game::CameraData pose;
  int calculations = 0;
  int disables = 0;

 private:
  bool registered = false;
};

inline std::shared_ptr<PoseBehaviour> MakePose(engine::Vector3 position, float yaw, float fov) {
  return std::make_shared<PoseBehaviour>(
      game::CameraData{position, engine::Quaternion::Euler(0.0f, yaw, 0.0f), fov});
}

inline void ExpectPose(const game::CameraData& expected, const engine::Camera& camera, float tolerance = 1e-4f) {
  const game::CameraData actual = game::CameraData::ReadFrom(camera);
  EXPECT_NEAR((actual.position - expected.position).Magnitude(), 0.0f, tolerance);
  // The angle keeps a margin of 0.05 degrees even when the caller passes a tolerance of 0.
  EXPECT_NEAR(engine::Quaternion::Angle(actual.rotation, expected.rotation), 0.0f, 0.05f);
  EXPECT_NEAR(actual.fieldOfView, expected.fieldOfView, tolerance);
}

class CameraTest : public FrameworkTest {
 protected:
  CameraTest() {
    engine::Time::SetFixedDeltaTime(kStep);
    // The tracker is a singleton, so animations left by an earlier test would otherwise spoil the
    // counts.
    framework::AnimationsTracker::Instance().Reset();
    cameraObject = engine::GameObject::Create("Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    animator = cameraObject->AddComponent<game::CameraAnimator>();
  }

  void Steps(int count) { Frames(count, kStep); }
  game::CameraData Pose() const { return game::CameraData::ReadFrom(*camera); }

  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  game::CameraAnimator* animator = nullptr;
};

}  // namespace test
