/*
 * Loads tyre and neon templates from the asset roots and instantiates them to check that mesh and
 * material are really there. Components are registered in the constructor, before a test loads its
 * first template. One test walks the catalogues, the other compares two instances of a single
 * template.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/resources/asset_roots.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "game/flow/car_look/car_look_components.h"
#include "tests/support/engine_fixture.h"

namespace {

// Every tyre and neon the shipped catalogues name has a template that draws something.
class CarLookPartsTest : public test::EngineTest {
 protected:
  CarLookPartsTest() {
    framework::StaticInstances::ResetForTests();
    game::RegisterCarLookComponents();
  }
  ~CarLookPartsTest() override { framework::StaticInstances::ResetForTests(); }

  // A failed ASSERT leaves only this helper, so the calling loop goes on and one run reports every
  // broken path.
  void ExpectDrawn(const std::string& path) {
    engine::TemplateHandle prefab = store.Load<engine::Template>(path);
    ASSERT_NE(prefab, nullptr) << path;
    engine::GameObject* piece = prefab->Instantiate();
    // Children are searched too, since the drawing part need not sit on the template's root.
    engine::MeshRenderer* renderer = piece->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << path;
    EXPECT_NE(renderer->sharedMaterial(), nullptr) << path;
    auto* filter = renderer->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr) << path;
    EXPECT_GT(filter->sharedMesh()->vertexCount(), 0) << path;
  }

  engine::ResourceStore store{engine::AssetRoots::Find()};
};

TEST_F(CarLookPartsTest, EveryCatalogueTyreAndNeonHasATemplate) {
  // An empty catalogue would let the loop pass without checking anything.
  ASSERT_FALSE(game::The::CarTiresBank().ItemsT().empty());
  for (const game::CarTire& tire : game::The::CarTiresBank().ItemsT()) ExpectDrawn(tire.tirePrefab);
  ASSERT_FALSE(game::The::CarNeonsBank().ItemsT().empty());
  for (const game::CarNeon& neon : game::The::CarNeonsBank().ItemsT()) ExpectDrawn(neon.neonPrefab);
}

TEST_F(CarLookPartsTest, CarsWearingOneTyreModelShareItsMeshAndMaterial) {
  engine::TemplateHandle prefab = store.Load<engine::Template>("CarTires/Tire_04");
  ASSERT_NE(prefab, nullptr);
  // Both instances come from one handle, and the pointers are compared: equal looking copies would
  // fail, because each car would then carry its own mesh and material.
  auto* a = prefab->Instantiate()->GetComponent<engine::MeshRenderer>();
  auto* b = prefab->Instantiate()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
  EXPECT_EQ(a->GetComponent<engine::MeshFilter>()->sharedMesh(), b->GetComponent<engine::MeshFilter>()->sharedMesh());
}

}  // namespace
