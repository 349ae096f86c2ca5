/*
 * Tests small helper components: one copies a sorting layer and order to the renderer on its
 * object, another destroys its object after a delay. Objects are created inactive, set up and then
 * activated, so the components start with their fields already filled in.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting_layer.h"
#include "framework/components/small_components.h"
#include "framework/components/tags.h"
#include "tests/support/engine_fixture.h"

namespace {

class SmallComponents : public test::EngineTest {
 protected:
  void SetUp() override { framework::RegisterSmallComponents(); }
};

TEST_F(SmallComponents, SetRendererLayerAndOrderFillsItsOwnRenderer) {
  engine::GameObject* object = engine::GameObject::Create("Sprite", nullptr, false);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  auto* setter = object->AddComponent<framework::SetRendererLayerAndOrder>();
  setter->sortingLayer = "Foreground";
  setter->orderInLayer = 7;
  object->SetActive(true);
  EXPECT_EQ(renderer->sortingLayerID(), engine::SortingLayer::NameToID("Foreground"));
  // Guards the check above: if both names had the same id, it would pass without anything being
  // written.
  EXPECT_NE(renderer->sortingLayerID(), engine::SortingLayer::NameToID("Default"));
  EXPECT_EQ(renderer->sortingOrder(), 7);

  engine::GameObject* bare = engine::GameObject::Create("Bare");
  // An object without a renderer must be tolerated, as nothing makes the component come with one.
  EXPECT_NO_THROW(bare->AddComponent<framework::SetRendererLayerAndOrder>());
}

TEST_F(SmallComponents, AutoDestroyerRemovesItsObjectAfterItsTimer) {
  engine::GameObject* object = engine::GameObject::Create("Effect", nullptr, false);
  object->AddComponent<framework::AutoDestroyer>()->Timer = 0.5f;
  object->SetActive(true);
  // The reference turns false once the object is destroyed, which a raw pointer could not show.
  // After 20 frames 0.4 s have passed, short of the 0.5 s timer; ten more make 0.6 s.
  engine::Ref<engine::GameObject> watch = object;
  Frames(20, 0.02f);
  EXPECT_TRUE(watch);
  Frames(10, 0.02f);
  EXPECT_FALSE(watch);
}

TEST(Tags, Wall) { EXPECT_EQ(framework::Tags::Wall, "Wall"); }

}  // namespace
