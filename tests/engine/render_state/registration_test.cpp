/*
 * Checks that render components can be made from their type names through ComponentRegistry, and
 * that a made component leads back to its own entry.
 */
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/render_components.h"
#include "tests/support/engine_fixture.h"

namespace {

using RenderRegistrationTest = test::EngineTest;

TEST_F(RenderRegistrationTest, RegisteredTypesAreMadeByName) {
  // Must come first: the lookups below rely on these entries.
  engine::RegisterRenderComponents();
  for (const char* name : {"Camera", "Light", "MeshFilter", "MeshRenderer", "TrailRenderer", "ParticleSystem"}) {
    const engine::ComponentType* type = engine::ComponentRegistry::Find(name);
    ASSERT_NE(nullptr, type) << name;
    auto* made = engine::GameObject::Create()->AddComponent(type->Create());
    EXPECT_EQ(name, engine::ComponentRegistry::Of(*made)->name());
  }
  const engine::ComponentType* renderer = engine::ComponentRegistry::Find("Renderer");
  // Comparing pointers shows that both concrete types share the one registered Renderer entry as
  // their base.
  EXPECT_EQ(renderer, engine::ComponentRegistry::Find("MeshRenderer")->base());
  EXPECT_EQ(renderer, engine::ComponentRegistry::Find("TrailRenderer")->base());
  EXPECT_EQ(nullptr, renderer->Create()) << "only concrete renderers are made";
}

}  // namespace
