// CPU cost of building a race frame's draw lists (no GPU): 8 cars of a body and four wheels, a
// 3 km road, walls and 600 pieces of combined scenery, one camera behind the first car.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/pose_interpolation.h"
#include "engine/render/procedural/road_mesh.h"
#include "engine/render/procedural/shapes.h"
#include "engine/render/procedural/static_batching.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/shader.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kTrackLength = 3000.0f;

// Takes the mesh and material as shared pointers, so repeated props, bodies and wheels refer to
// the same resources instead of building their own. The position is local to the parent when one
// is given.
GameObject* Place(const char* name, const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material,
                  const Vector3& position, engine::Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition(position);
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return object;
}

void BuildRace() {
  auto road = std::make_shared<engine::Material>("Road");
  auto lit = std::make_shared<engine::Material>("Lit");
  auto paint = std::make_shared<engine::Material>("CarBody");
  auto tyres = std::make_shared<engine::Material>("Lit");

  std::vector<Vector3> points;
  std::vector<float> distances;
  // Rows every 2 m from 0 to 3000 inclusive make 1501 rows. Each has 7 points from x = -6 to 6, so
  // the 7 passed to RoadMesh must match the inner loop's count.
  for (int s = 0; s <= static_cast<int>(kTrackLength / 2.0f); ++s) {
    const float z = 2.0f * static_cast<float>(s);
    for (int j = 0; j < 7; ++j) points.push_back({-6.0f + 2.0f * static_cast<float>(j), 0.0f, z});
    distances.push_back(z);
  }
  Place("Road", engine::RoadMesh({points, {}, distances, 7}), road, {});
  std::vector<Vector3> edge;
  for (int s = 0; s <= 300; ++s) edge.push_back({-6.5f, 0.0f, 10.0f * static_cast<float>(s)});
  Place("Wall", engine::WallMesh(edge, 1.0f, {180, 180, 180, 255}, false), lit, {});

  GameObject* scenery = GameObject::Create("Scenery");
  auto tree = engine::TreeMesh(6.0f, 0), rock = engine::RockMesh(1.5f, 1);
  // Props stand 5 m apart along the road, from z = 0 to 2995, alternating sides. Subtracting i % 7
  // varies x from -12 to -18 on the left and from 12 down to 6 on the right. Every third prop is a
  // rock: 200 rocks and 400 trees.
  for (int i = 0; i < 600; ++i) {
    const float side = i % 2 == 0 ? -12.0f : 12.0f;
    Place("Prop", i % 3 == 0 ? rock : tree, lit, {side - static_cast<float>(i % 7), 0.0f, 5.0f * static_cast<float>(i)},
          &scenery->transform());
  }
  // Combining comes after the loop because it works on the scenery root, which must already hold
  // all its props.
  engine::StaticBatching::Combine(*scenery);

  auto body = engine::CarBodyMesh();
  auto wheel = engine::WheelMesh();
  engine::MaterialPropertyBlock block;
  block.SetFloat(engine::Shader::PropertyToID("_RaceTrackShadowMapU"), 10.0f);
  for (int car = 0; car < 8; ++car) {
    GameObject* root = GameObject::Create("Car");
    // Cars cycle through x = -3, 0 and 3 and sit 8 m apart, from z = 20 to 76.
    root->transform().SetPosition({static_cast<float>(car % 3) * 3.0f - 3.0f, 0.0f, 20.0f + 8.0f * static_cast<float>(car)});
    root->AddComponent<engine::PoseInterpolation>();
    Place("Body", body, paint, {}, &root->transform())->GetComponent<engine::MeshRenderer>()->SetPropertyBlock(block);
    for (const Vector3& at : {Vector3{-0.8f, 0.34f, 1.3f}, Vector3{0.8f, 0.34f, 1.3f}, Vector3{-0.8f, 0.34f, -1.3f},
                              Vector3{0.8f, 0.34f, -1.3f}})
      Place("Wheel", wheel, tyres, at, &root->transform());
  }

  GameObject* camera = GameObject::Create("Camera");
  // The camera sits at z = 12, 8 m behind the first car. The 400 m far plane leaves most of the 3
  // km road beyond its range.
  camera->transform().SetPositionAndRotation({0.0f, 3.0f, 12.0f}, engine::Quaternion::Euler(12.0f, 0.0f, 0.0f));
  camera->AddComponent<engine::Camera>()->SetFarClipPlane(400.0f);
  camera->AddComponent<engine::PoseInterpolation>();
  GameObject::Create("Sun")->AddComponent<engine::Light>();
}

void BM_RaceFrameDrawLists(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine;
  BuildRace();
  engine::NullRenderBackend backend;
  engine::RenderPipeline pipeline(backend);
  // One engine frame runs before timing starts. The measured loop calls only Render, so the scene
  // does not advance between iterations and game update cost stays out of the result.
  engine.RunFrame(1.0f / 90.0f);
  for (auto _ : state) {
    pipeline.Render();
    benchmark::DoNotOptimize(backend.lastFrame().drawCalls);
  }
  // The counters describe the last rendered frame rather than a sum over iterations, and are read
  // before the engine shuts down.
  state.counters["draw_calls"] = backend.lastFrame().drawCalls;
  state.counters["triangles"] = backend.lastFrame().triangles;
  engine.Shutdown();
}
BENCHMARK(BM_RaceFrameDrawLists)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
