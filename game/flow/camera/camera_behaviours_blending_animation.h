#pragma once
// Moves the camera from one behaviour to the next: both work out their poses side by side in
// calculate-only mode, and the camera takes the mix of the two, by the curve over the blend time.
// At the end the completion runs and the blend leaves its layer. `LevelCleared` stops it.
#include <memory>

#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "engine/render/camera.h"
#include "framework/update/update_layer.h"
#include "framework/update/updatable.h"
#include "framework/utils/callback.h"
#include "game/flow/camera/camera_behaviour_base.h"

namespace game {

class CameraBehavioursBlendingAnimation final : public framework::IUpdatable {
 public:
  using Action = framework::Callback<void()>;

  CameraBehavioursBlendingAnimation() = default;
  CameraBehavioursBlendingAnimation(const CameraBehavioursBlendingAnimation&) = delete;
  CameraBehavioursBlendingAnimation& operator=(const CameraBehavioursBlendingAnimation&) = delete;
  ~CameraBehavioursBlendingAnimation() override { Stop(); }

  // Ignored while active. Enables both behaviours in calculate-only mode and joins `updateLayer`.
  void Start(std::shared_ptr<CameraBehaviourBase> from, std::shared_ptr<CameraBehaviourBase> to, engine::Camera* camera,
             float time, engine::AnimationCurve animationCurve, framework::EUpdateLayer updateLayer,
             Action completionCallback);
  // Without the completion. Leaves both behaviours as they are.
  void Stop();
  bool IsActive() const { return isActive; }

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

 private:
  std::shared_ptr<CameraBehaviourBase> from;
  std::shared_ptr<CameraBehaviourBase> to;
  engine::Ref<engine::Camera> camera;
  float animationTime = 0.0f;
  engine::AnimationCurve animationCurve;
  Action completionCallback;
  framework::EUpdateLayer updateLayer = framework::EUpdateLayer::Physics;
  bool isActive = false;
  float timer = 0.0f;
};

}  // namespace game
