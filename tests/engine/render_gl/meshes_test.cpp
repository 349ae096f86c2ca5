#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/png_codec.h"
#include "engine/render/procedural/road_mesh.h"
#include "engine/render/procedural/shapes.h"
#include "engine/render/procedural/static_batching.h"
#include "tests/engine/render_gl/render_scene.h"

namespace {

using engine::Mesh;
using engine::Vector3;

// Every triangle faces away from the mesh's middle (the renderer culls back faces) and agrees
// with its vertex normals.
void ExpectClosedShapeFacesOutward(const Mesh& mesh) {
  ASSERT_FALSE(mesh.triangles.empty()) << mesh.name;
  ASSERT_EQ(mesh.triangles.size() % 3, 0u);
  for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
    const Vector3 a = mesh.vertices[mesh.triangles[i]], b = mesh.vertices[mesh.triangles[i + 1]],
                  c = mesh.vertices[mesh.triangles[i + 2]];
    const Vector3 facing = Vector3::Cross(b - a, c - a);
    const Vector3 outward = (a + b + c) * (1.0f / 3.0f) - mesh.bounds.center;
    EXPECT_GT(Vector3::Dot(facing, outward), 0.0f) << mesh.name << " triangle " << i / 3;
    EXPECT_GT(Vector3::Dot(facing, mesh.normals[mesh.triangles[i]]), 0.0f) << mesh.name << " triangle " << i / 3;
  }
}

TEST(ProceduralMeshes, ShapesAreClosedAndFaceOutward) {
  for (const auto& mesh : {engine::BoxMesh({2, 1, 4}), engine::CylinderMesh(0.5f, 2.0f, 8), engine::WheelMesh(),
                           engine::RockMesh(1.5f, 3)}) {
    ExpectClosedShapeFacesOutward(*mesh);
  }
  const auto box = engine::BoxMesh({2, 1, 4});
  EXPECT_EQ(box->bounds.size(), (Vector3{2, 1, 4}));
  const auto car = engine::CarBodyMesh();
  EXPECT_NEAR(car->bounds.size().z, 4.2f, 0.1f);  // lamps stand a little proud
  EXPECT_NEAR(car->bounds.min().y, 0.25f, 1e-4f);  // the ground clearance
  for (const auto& mesh : {engine::TreeMesh(6.0f, 0), engine::TreeMesh(6.0f, 1), engine::BuildingMesh({8, 12, 8}, {200, 190, 170, 255}, 4),
                           engine::BarrierMesh(4.0f)}) {
    EXPECT_FALSE(mesh->triangles.empty()) << mesh->name;
    EXPECT_NEAR(mesh->bounds.min().y, 0.0f, 0.01f) << mesh->name << " stands on the ground";
  }
}

// Straight, then a bend of 50 m radius: kerb weight 0 on the straight and 1 well into the bend.
TEST(ProceduralMeshes, RoadBendsRiseWhereTheRadiusIsTight) {
  std::vector<engine::Vector3> centre;
  std::vector<float> distances;
  for (int i = 0; i <= 50; ++i) {  // 100 m straight along +z, 2 m apart
    centre.push_back({0.0f, 0.0f, 2.0f * static_cast<float>(i)});
    distances.push_back(2.0f * static_cast<float>(i));
  }
  for (int i = 1; i <= 40; ++i) {  // 80 m of a circle of radius 50 turning right
    const float angle = 2.0f * static_cast<float>(i) / 50.0f;
    centre.push_back({50.0f - 50.0f * std::cos(angle), 0.0f, 100.0f + 50.0f * std::sin(angle)});
    distances.push_back(100.0f + 2.0f * static_cast<float>(i));
  }
  const std::vector<float> bends = engine::RoadBends(centre, distances, 90.0f);
  ASSERT_EQ(bends.size(), centre.size());
  EXPECT_FLOAT_EQ(bends[20], 0.0f);
  EXPECT_FLOAT_EQ(bends[70], 1.0f);
}

TEST(ProceduralMeshes, TheRoadCarriesTrackDistanceInUvXAndFacesUp) {
  // Three slices of three points across a straight road, 10 m apart.
  std::vector<Vector3> points;
  for (int s = 0; s < 3; ++s)
    for (int j = 0; j < 3; ++j) points.push_back({-4.0f + 4.0f * static_cast<float>(j), 0.0f, 10.0f * static_cast<float>(s)});
  const std::vector<float> distances = {0.0f, 10.0f, 20.0f};
  engine::RoadMeshInput input{points, {}, distances, 3};
  const auto road = engine::RoadMesh(input);
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->vertexCount(), 9);
  EXPECT_EQ(road->triangles.size(), 2u * 2u * 3u * 2u);
  EXPECT_FLOAT_EQ(road->uv[4].x, 10.0f);
  EXPECT_FLOAT_EQ(road->uv[4].y, 0.5f);
  for (size_t i = 0; i < road->triangles.size(); i += 3) {
    const Vector3 a = road->vertices[road->triangles[i]], b = road->vertices[road->triangles[i + 1]],
                  c = road->vertices[road->triangles[i + 2]];
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3 << " seen from above";
  }
  for (const Vector3& n : road->normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);

  // A loop repeats the first slice at the full length, so the distance runs on to it.
  input.loopLength = 30.0f;
  const auto loop = engine::RoadMesh(input);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->vertexCount(), 12);
  EXPECT_FLOAT_EQ(loop->uv[9].x, 30.0f);
  EXPECT_EQ(loop->vertices[9], loop->vertices[0]);

  // Inconsistent arrays give no mesh.
  const std::vector<float> tooFew = {0.0f, 10.0f};
  EXPECT_EQ(engine::RoadMesh({points, {}, tooFew, 3}), nullptr);
  EXPECT_EQ(engine::RoadMesh({points, {}, distances, 4}), nullptr);
  EXPECT_EQ(engine::WallMesh(std::span<const Vector3>(points.data(), 1), 1.0f, {}, false), nullptr);
}

TEST(PngCodec, BytesThatAreNoImageGiveNullAndAWarning) {
  engine::LogCapture log;
  const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_EQ(engine::DecodePng(junk, "junk"), nullptr);
  EXPECT_EQ(engine::LoadPng("/nonexistent/texture.png"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

class StaticBatchingTest : public test::RenderSceneTest {};

TEST_F(StaticBatchingTest, SceneryOfOneMaterialBecomesOneCallPerCellAndLayer) {
  MakeCamera({8, 5, -60});  // sees all of it
  auto* level = engine::GameObject::Create("Level");
  level->transform().SetPosition({0, 0, 5});
  auto tree = engine::TreeMesh(4.0f, 0), rock = engine::RockMesh(1.0f, 2);
  auto bark = std::make_shared<engine::Material>("Lit");
  float minX = 1e9f;
  for (int i = 0; i < 30; ++i) {
    engine::MeshRenderer& r = MakeBox({static_cast<float>(i % 6) * 3.0f + 1.0f, 0, static_cast<float>(i / 6) * 4.0f + 6.0f}, 0,
                                      bark, i % 2 == 0 ? tree : rock);
    r.transform().SetParent(&level->transform());
    minX = std::min(minX, r.bounds().min().x);
  }
  MakeBox({0, 0, 20}, 3, bark).transform().SetParent(&level->transform());  // another layer
  const int before = DrawCalls();
  EXPECT_EQ(before, 3);  // trees, rocks and the box: instanced per mesh
  const int trianglesBefore = backend.lastFrame().triangles;

  EXPECT_EQ(engine::StaticBatching::Combine(*level, 1000.0f), 2);
  EXPECT_EQ(DrawCalls(), 2);
  EXPECT_EQ(backend.lastFrame().triangles, trianglesBefore);
  // The combined mesh lies where the originals stood.
  engine::Transform* combined = level->transform().Find("Combined Mesh");
  ASSERT_NE(combined, nullptr);
  const auto* renderer = combined->gameObject().GetComponent<engine::MeshRenderer>();
  EXPECT_NEAR(renderer->bounds().min().x, minX, 1e-4f);

  // Small cells split it so distant scenery can still be culled.
  auto* town = engine::GameObject::Create("Town");
  for (int i = 0; i < 4; ++i) MakeBox({static_cast<float>(i) * 100.0f, 0, 50}, 0, bark).transform().SetParent(&town->transform());
  EXPECT_EQ(engine::StaticBatching::Combine(*town, 150.0f), 3);
}

}  // namespace
