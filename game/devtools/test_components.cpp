/*
 * Runs small developer checks: a sum over a span, marks at collision contacts, and gizmo lines for
 * a road projection and a spline direction. The classes share no state. The two gizmo methods work
 * their points out again from the current transform or spline whenever they are called.
 */
#include "game/devtools/test_components.h"

#include <numeric>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "game/devtools/gizmos_drawers.h"
#include "game/devtools/my_debug_tools.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_slices_map.h"

namespace game::tests {

// An empty Input gives 0, the start value of the sum.
void JobSumTest::MyJob::Execute() { Output = std::accumulate(Input.begin(), Input.end(), 0); }

void JobSumTest::RunTestJob() {
  std::vector<int> input(10, 0);
  std::iota(input.begin(), input.end(), 0);
  // The job views the local vector through a span, so the vector has to outlive Execute().
  MyJob job{input};
  job.Execute();
  engine::Log::Info("The result of the sum is: " + std::to_string(job.Output));
}

void CollisionPointDebugTest::OnCollisionEnter(const engine::Collision& collision) {
  engine::Log::Error(engine::Format("{0} collided with: {1}", gameObject().name(), collision.gameObject().name()));
  for (int i = 0; i < collision.contactCount; ++i)
    MyDebugTools::DrawCross(collision.contacts[static_cast<size_t>(i)].point, 1.0f, engine::Color::magenta, 3.0f);
}

void ProjectionOnRoadUsingRoadSlicesMapTest::OnDrawGizmosSelected() {
  LevelPrefabConfig* level = LevelPrefabConfig::Current();
  RoadSlicesMap* map = level != nullptr ? level->GetRoadSlicesMap() : nullptr;
  // Without a current level or its road map there is nothing to project on, so nothing is drawn.
  if (map == nullptr) return;
  const engine::Vector3 position = transform().position();
  const RoadSliceNative slice = map->Project(position);
  const engine::Vector3 centre = slice.CenterPointPosition();
  DebugShapes::Line(position, centre, engine::Color::red);
  DebugShapes::WireSphere(centre, gizmosScale * 2.0f, engine::Color::red);
  const engine::Matrix4x4 pose = engine::Matrix4x4::TRS(centre, slice.Rotation(), engine::Vector3::one);
  // In the slice's own frame x runs across the road: an object 3 units to the side of the centre
  // gives local.x = 3. The y and z parts are dropped, which puts the second marker on the slice
  // itself.
  const engine::Vector3 local = pose.Inverse().MultiplyPoint(position);
  const engine::Vector3 roadPoint = slice.GetRoadSlicePointByLateralOffset(local.x).position;
  DebugShapes::Line(position, roadPoint, engine::Color::magenta);
  DebugShapes::WireSphere(roadPoint, gizmosScale * 1.5f, engine::Color::magenta);
}

void VectorDirectionInSplineSampleSpaceTest::OnDrawGizmosSelected() {
  if (splinePath == nullptr) return;
  const sdk::SplineSample sample = splinePath->Evaluate(normalizedPosition);
  // The right-hand rotation applies first: baseVector turns by angle about forward, then the
  // sample's rotation carries it into the scene. The default baseVector is forward itself, so
  // angle shows no effect until another vector is set.
  const engine::Vector3 direction = (sample.rotation * engine::Quaternion::AngleAxis(angle, engine::Vector3::forward)) * baseVector;
  DebugShapes::Line(sample.position, sample.position + direction * gizmosLineLength, engine::Color::magenta);
}

}  // namespace game::tests
