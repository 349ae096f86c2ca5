// One fixed step of a race: 8 four-wheel cars driving on a 5 km road mesh, each casting the rays
// the car code casts every step (four wheel rays to the road, the target-point ray, one look-ahead).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace {

using engine::Vector3;

// Lengths are metres and speeds metres per second. The mesh has 2501 slices of 7 points, which
// makes 2500 * 6 * 2 = 30000 triangles for the rays to search.
constexpr float kRoadLength = 5000.0f;
constexpr float kSliceSpacing = 2.0f;
constexpr int kLateralPoints = 7;
constexpr float kRoadWidth = 14.0f;

// Both the mesh vertices and the cars' start heights come from this function, so a change to the
// profile moves the two together. One full wave is about 628 m long, and the slope never exceeds 2
// %.
float RoadHeight(float z) { return 2.0f * std::sin(z * 0.01f); }

void BuildRoad() {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // The extra slice closes the far end: 5000 / 2 + 1 = 2501 slices put the last one at z = 5000.
  const int slices = static_cast<int>(kRoadLength / kSliceSpacing) + 1;
  for (int s = 0; s < slices; ++s)
    for (int p = 0; p < kLateralPoints; ++p) {
      const float z = s * kSliceSpacing;
      // p runs from 0 to 6, so p / 6 - 0.5 spreads the points from -7 m to 7 m across the road.
      // Vertices are stored slice by slice, and the triangle indices below rely on that order.
      vertices.push_back({(p / (kLateralPoints - 1.0f) - 0.5f) * kRoadWidth, RoadHeight(z), z});
    }
  for (int s = 0; s + 1 < slices; ++s)
    for (int p = 0; p + 1 < kLateralPoints; ++p) {
      const int i = s * kLateralPoints + p;
      // Both triangles of a quad wind the same way, so their normals point up. The first quad
      // gives 0, 7, 1 and 1, 7, 8.
      triangles.insert(triangles.end(), {i, i + kLateralPoints, i + 1, i + 1, i + kLateralPoints, i + kLateralPoints + 1});
    }
  engine::GameObject* road = engine::GameObject::Create("Road");
  // The layer has to be set to the name used in the cars' ray masks, or their road rays would miss
  // this mesh.
  road->SetLayer(engine::LayerMask::NameToLayer("Road"));
  road->AddComponent<engine::MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

// Drives its car and casts the per-step rays; starts again near the start line at the far end.
class BenchCar final : public engine::Component {
 public:
  std::vector<engine::WheelCollider*> wheels;
  engine::Rigidbody* body = nullptr;
  uint32_t roadMask = engine::LayerMask::GetMask({"Road"});
  uint32_t roadAndDefault = engine::LayerMask::GetMask({"Road", "Default"});
  int hits = 0;

 protected:
  // Each step casts six rays: one per wheel and two ahead of the car.
  void FixedUpdate() override {
    engine::RaycastHit hit;
    const Vector3 up = transform().up();
    for (engine::WheelCollider* wheel : wheels) {
      // The ray starts half a metre above the wheel along the car's own up axis and points the
      // opposite way, so it follows the car's tilt.
      hits += engine::Physics::Raycast(wheel->transform().position() + up * 0.5f, -up, hit, 50.0f, roadMask);
      wheel->SetMotorTorque(body->velocity().z < 30.0f ? 400.0f : 0.0001f);
    }
    const Vector3 ahead = transform().position() + transform().forward() * 10.0f;
    // Starting 2 m above the point ahead, the 5 m ray reaches 3 m below it, which leaves room for
    // the road rising or falling.
    hits += engine::Physics::Raycast(ahead + Vector3::up * 2.0f, Vector3::down, hit, 5.0f, roadMask);
    hits += engine::Physics::Linecast(ahead, ahead + transform().forward() * 5.0f, hit, roadAndDefault);
    // The car is put back 200 m before the mesh ends, so it never drives off however many
    // iterations run. It keeps its x and its rotation.
    if (body->position().z > kRoadLength - 200.0f) {
      body->SetPosition({body->position().x, RoadHeight(20.0f) + 0.2f, 20.0f});
      body->SetVelocity({0, 0, 10});
    }
  }
};

void BuildCar(int index) {
  // Four cars stand side by side in each row, and the integer division picks the row: index 5
  // starts at x = -1.5, z = 32. The zero height is replaced below by the road's height plus 0.3 m.
  const Vector3 start{-4.5f + 3.0f * (index % 4), 0.0f, 20.0f + 12.0f * (index / 4)};
  engine::GameObject* car = engine::GameObject::Create("Car");
  car->SetLayer(engine::LayerMask::NameToLayer("Car"));
  car->transform().SetPosition({start.x, RoadHeight(start.z) + 0.3f, start.z});
  auto* box = car->AddComponent<engine::BoxCollider>();
  box->SetSize({1.8f, 0.6f, 4.0f});
  box->SetCenter({0, 0.6f, 0});
  auto* body = car->AddComponent<engine::Rigidbody>();
  body->SetMass(1200.0f);
  body->SetCenterOfMass({0, 0.3f, 0});
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  auto* driver = car->AddComponent<BenchCar>();
  // FixedUpdate dereferences the body, so it must be set before the first frame runs.
  driver->body = body;
  for (Vector3 anchor : {Vector3{-0.8f, 0.35f, 1.3f}, Vector3{0.8f, 0.35f, 1.3f}, Vector3{-0.8f, 0.35f, -1.3f}, Vector3{0.8f, 0.35f, -1.3f}}) {
    engine::GameObject* object = engine::GameObject::Create("Wheel", &car->transform());
    object->transform().SetLocalPosition(anchor);
    auto* wheel = object->AddComponent<engine::WheelCollider>();
    wheel->SetRadius(0.35f);
    driver->wheels.push_back(wheel);
  }
}

void BM_RaceStep(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  {
    engine::Engine engine;
    BuildRoad();
    for (int i = 0; i < 8; ++i) BuildCar(i);
    // 100 frames of 0.02 s are two simulated seconds, run outside the timed loop.
    engine.RunFrames(100, 0.02f);  // settle and get going
    for (auto _ : state) engine.RunFrame(0.02f);  // exactly one fixed step per frame
    // A sanity figure: the cars were driving on their wheels while measured.
    int grounded = 0;
    // With 8 cars of four wheels, 32 means that every wheel touches the road. It is read once,
    // after the last measured step.
    for (engine::WheelCollider* wheel : engine.FindObjectsOfType<engine::WheelCollider>()) grounded += wheel->isGrounded();
    state.counters["grounded_wheels"] = grounded;
  }
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RaceStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
