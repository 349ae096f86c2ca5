#pragma once
// Components a developer puts on scene objects to look at the job path, collisions, the road
// projection and spline sampling. They act through engine callbacks or a developer's call.
#include <span>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "sdk/spline/spline_container.h"

namespace game::tests {

class JobSumTest : public engine::Component {
 public:
  struct MyJob {
    std::span<const int> Input;
    int Output = 0;
    void Execute();
  };
  // Sums 0..9 on the calling thread and logs "The result of the sum is: 45".
  void RunTestJob();
};

// Logs each collision its object starts and marks the contact points with magenta crosses.
class CollisionPointDebugTest : public engine::Component, public engine::PhysicsListener {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// The object's projection on the road: red to the projected slice's centre, magenta to the road
// point at the object's lateral offset.
class ProjectionOnRoadUsingRoadSlicesMapTest : public engine::Component {
 public:
  void OnDrawGizmosSelected();
  float gizmosScale = 1.0f;
};

// A vector turned into the space of a spline sample, drawn from the sample in magenta.
class VectorDirectionInSplineSampleSpaceTest : public engine::Component {
 public:
  void OnDrawGizmosSelected();
  const sdk::SplineContainer* splinePath = nullptr;
  float normalizedPosition = 0.0f;
  engine::Vector3 baseVector = engine::Vector3::forward;
  float angle = 0.0f;
  float gizmosLineLength = 1.0f;
};

}  // namespace game::tests
