/*
 * Checks what renderers hand out and keep: shared and own materials, property blocks, world bounds
 * and trail points. The material tests turn on identity, comparing pointers to tell a renderer's
 * own copy from the shared original. The property tests go through the integer ids of
 * Shader::PropertyToID, which have to be the same for a name wherever it is asked for. The trail
 * test advances frames, since points are added and dropped over time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

class RendererTest : public test::EngineTest {
 protected:
  MeshRenderer& MakeRenderer(std::shared_ptr<Material> material) {
    auto* renderer = engine::GameObject::Create("Car")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials({std::move(material)});
    return *renderer;
  }
  // Built anew for each test, as gtest constructs a fixture per test, so a colour or texture
  // change in one cannot reach another.
  std::shared_ptr<Material> body = [] {
    auto m = std::make_shared<Material>("Standard");
    m->SetName("Body");
    m->SetColor(Color::red);
    return m;
  }();
};

TEST(ShaderTest, PropertyIdsAreStablePerNameAndDistinctAcrossNames) {
  const int color = engine::Shader::PropertyToID("_Color");
  // The name is put together at run time, so it has a different address from the literal above:
  // ids must follow the characters, not the pointer.
  EXPECT_EQ(color, engine::Shader::PropertyToID(std::string("_Co") + "lor"));
  EXPECT_NE(color, engine::Shader::PropertyToID("_BaseColor"));
  EXPECT_NE(color, engine::Shader::PropertyToID("_color"));
  EXPECT_EQ(engine::Shader::PropertyToID("_BaseColor"), engine::Shader::PropertyToID("_BaseColor"));
}

TEST_F(RendererTest, MaterialCopiesOnFirstAccessAndLeavesTheSharedOneAlone) {
  MeshRenderer& first = MakeRenderer(body);
  MeshRenderer& second = MakeRenderer(body);

  // The first call to material() makes the copy and puts it in the slot, which is why
  // sharedMaterial() returns the copy from then on. The second renderer still holds the original.
  const auto own = first.material();
  ASSERT_NE(nullptr, own);
  EXPECT_NE(body, own);
  EXPECT_EQ("Body (Instance)", own->name());
  EXPECT_EQ("Standard", own->shaderName());
  EXPECT_EQ(Color::red, own->color());
  EXPECT_EQ(own, first.material()) << "the copy is made once";
  EXPECT_EQ(own, first.sharedMaterial()) << "the copy takes the renderer's slot";

  own->SetColor(Color::blue);
  EXPECT_EQ(Color::red, body->color());
  EXPECT_EQ(body, second.sharedMaterial());

  // A new shared material drops the copy; SetMaterials hands over materials that need no copy.
  first.SetSharedMaterial(body);
  EXPECT_NE(own, first.material());
  // A separate object with equal contents, so the pointer checks below can tell it from body.
  auto given = std::make_shared<Material>(*body);
  first.SetMaterials({given, body});
  EXPECT_EQ(given, first.material());
  EXPECT_EQ(given, first.materials()[0]);
  // After SetMaterials even body, which began as the shared material, comes back uncopied, so
  // changing it through this renderer would change it for others too.
  EXPECT_EQ(body, first.materials()[1]) << "every slot was handed over as the renderer's own";
}

TEST_F(RendererTest, PropertyBlockOverridesPerRendererAndReadsBackAsCopies) {
  MeshRenderer& renderer = MakeRenderer(body);
  const int blur = engine::Shader::PropertyToID("_Blur");
  const int tint = engine::Shader::PropertyToID("_Tint");
  const int tex = engine::Shader::PropertyToID("_RaceTrackShadowMap");
  EXPECT_FALSE(renderer.HasPropertyBlock());

  engine::MaterialPropertyBlock block;
  // Reading from a renderer without a block is allowed; the values are then added to the result
  // and set as a whole.
  renderer.GetPropertyBlock(block);
  block.SetFloat(blur, 1.0f);
  block.SetColor(tint, Color::green);
  block.SetTexture(tex, std::make_shared<engine::Texture>());
  renderer.SetPropertyBlock(block);
  block.SetFloat(blur, 5.0f);  // the renderer keeps what was set

  engine::MaterialPropertyBlock read;
  renderer.GetPropertyBlock(read);
  EXPECT_TRUE(renderer.HasPropertyBlock());
  EXPECT_FLOAT_EQ(1.0f, read.GetFloat(blur));
  EXPECT_EQ(Color::green, read.GetColor(tint));
  EXPECT_NE(nullptr, read.GetTexture(tex));
  EXPECT_FLOAT_EQ(0.0f, read.GetFloat(tint)) << "a property of another kind reads as zero";
  // The override lives on the renderer only; the shared material never gains the property.
  EXPECT_FALSE(body->HasProperty(blur));

  // Setting an empty block is the way to remove the overrides.
  renderer.SetPropertyBlock(engine::MaterialPropertyBlock{});
  EXPECT_FALSE(renderer.HasPropertyBlock());
}

TEST_F(RendererTest, BoundsFollowTheMeshThroughTheTransform) {
  MeshRenderer& renderer = MakeRenderer(body);
  EXPECT_EQ(engine::Vector3::zero, renderer.bounds().extents) << "no mesh: a point at the object";

  auto mesh = std::make_shared<engine::Mesh>();
  // The box spans (0, -1, -0.5) to (2, 1, 0.5), so its centre is (1, 0, 0) and its half-size (1,
  // 1, 0.5). The centre lies off the origin so that a renderer using only the object's position
  // would fail.
  mesh->vertices = {{0.0f, -1.0f, -0.5f}, {2.0f, 1.0f, 0.5f}, {1.0f, 0.0f, 0.0f}};
  mesh->RecalculateBounds();
  renderer.gameObject().AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  renderer.gameObject().SetLayer(9);

  engine::Transform& t = renderer.transform();
  // A quarter turn about y swaps the x and z half-sizes, and the scale doubles them: (1, 1, 0.5)
  // becomes (1, 2, 2).
  t.SetPositionAndRotation({10.0f, 0.0f, 0.0f}, engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
  t.SetLocalScale({2.0f, 2.0f, 2.0f});
  const engine::Bounds bounds = renderer.bounds();
  const engine::Vector3 center = t.TransformPoint({1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(center.x, bounds.center.x, 1e-4f);
  EXPECT_NEAR(center.z, bounds.center.z, 1e-4f);
  EXPECT_NEAR(1.0f, bounds.extents.x, 1e-4f);  // the local z half-size of 0.5, scaled by 2
  EXPECT_NEAR(2.0f, bounds.extents.y, 1e-4f);
  EXPECT_NEAR(2.0f, bounds.extents.z, 1e-4f);  // the local x half-size of 1, scaled by 2
  EXPECT_EQ(9, renderer.layer());
}

TEST_F(RendererTest, MaterialMainTextureValuesAreItsConventionalProperties) {
  Material& m = *body;
  EXPECT_EQ(engine::Vector2(1.0f, 1.0f), m.mainTextureScale());
  m.SetMainTextureOffset({0.25f, 0.5f});
  m.SetMainTextureScale({2.0f, 3.0f});
  // Scale fills x and y, offset fills z and w, in that order, although the offset was set first.
  const engine::Vector4 st = m.GetVector(engine::Shader::PropertyToID("_MainTex_ST"));
  EXPECT_EQ(engine::Vector4(2.0f, 3.0f, 0.25f, 0.5f), st);
  EXPECT_EQ(Color::red, m.GetColor(engine::Shader::PropertyToID("_Color")));
}

TEST_F(RendererTest, TrailKeepsThePointsOfItsLifetime) {
  auto* trail = engine::GameObject::Create("Tyre")->AddComponent<engine::TrailRenderer>();
  // 0.35 lies between two multiples of the 0.1 s frame, so rounding cannot decide whether a point
  // is still kept.
  trail->SetTime(0.35f);
  trail->SetMinVertexDistance(0.5f);
  for (int i = 0; i < 6; ++i) {
    trail->transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    Frame(0.1f);
  }
  // After six frames the points at x = 5, 4, 3, 2 are 0, 0.1, 0.2 and 0.3 s old and stay; x = 1 is
  // 0.4 s old and gone. Index 0 is the oldest.
  ASSERT_EQ(4, trail->positionCount()) << "points older than 0.35 s are gone";
  EXPECT_EQ(engine::Vector3(2.0f, 0.0f, 0.0f), trail->GetPosition(0));
  EXPECT_FLOAT_EQ(2.0f, trail->bounds().min().x);
  EXPECT_FLOAT_EQ(5.0f, trail->bounds().max().x);

  // A move of 0.2 is below the minimum distance of 0.5, so the last point stays at 5. Time still
  // passes and x = 2 expires.
  trail->transform().SetPosition({5.2f, 0.0f, 0.0f});
  Frame(0.1f);
  EXPECT_EQ(engine::Vector3(5.0f, 0.0f, 0.0f), trail->GetPosition(trail->positionCount() - 1)) << "too close for a point";
  trail->SetEmitting(false);
  trail->transform().SetPosition({9.0f, 0.0f, 0.0f});
  Frame(0.1f);
  // Without emission the jump to 9 adds no point, while ageing goes on: x = 3 expires, leaving 4
  // and 5.
  EXPECT_EQ(2, trail->positionCount());
  trail->Clear();
  EXPECT_EQ(0, trail->positionCount());
}

}  // namespace
