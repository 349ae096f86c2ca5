#pragma once
// A fresh engine and tracker, a layer the test steps itself, and an object to animate.
#include "engine/core/game_object.h"
#include "framework/animations/animations_tracker.h"
#include "framework/update/base_update_system.h"
#include "tests/framework/framework_test.h"

namespace test {

class AnimationTest : public FrameworkTest {
 protected:
  framework::AnimationsTracker& tracker() { return framework::AnimationsTracker::Instance(); }
  void Tick(float delta, int count = 1) {
    for (int i = 0; i < count; ++i) layer.UpdateObject(delta);
  }

  engine::GameObject* object = engine::GameObject::Create("Animated");
  framework::SimpleUpdater layer;
};

}  // namespace test
