/*
 * Exercises pools whose entries are components on objects built by a template. An Effect counts as
 * busy while its object is active, so deactivating the object is how it is given back. The same
 * rule carries through the layers above: a multiple pool picks one pool by template name, and a
 * manager offers that lookup statically once it exists and Init has built its pools.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/pools/component_object_pool.h"
#include "framework/pools/multiple_objects_pool.h"
#include "framework/pools/object_pool_manager.h"
#include "framework/pools/pooled_component.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using framework::ObjectTemplate;
using framework::PooledComponent;

class Effect : public PooledComponent {};

// The Effect sits on the child "mesh", not on the root, so a pool has to search below the object
// the template returns. The root is created inactive, and the name is captured by value because
// the factory outlives this call.
ObjectTemplate EffectTemplate(const std::string& name) {
  return {name, [name](engine::Transform* parent) {
            GameObject* root = GameObject::Create(name, parent, false);
            GameObject::Create("mesh", &root->transform(), true)->AddComponent<Effect>();
            return root;
          }};
}

class ComponentPools : public test::EngineTest {};

TEST_F(ComponentPools, InstancesUnderTheParentAndReusesInactiveObjects) {
  GameObject* parent = GameObject::Create("pool");
  framework::ComponentObjectPool<Effect> pool(EffectTemplate("Spark"), &parent->transform(), 1);
  ASSERT_EQ(pool.count(), 1);
  Effect* first = pool.objectsList()[0].get();
  ASSERT_NE(first, nullptr);
  // Two steps up: from the mesh to the template's root, then to the parent given to the pool.
  EXPECT_EQ(first->transform().parent()->parent(), &parent->transform());
  EXPECT_FALSE(first->CanBeUsed());  // Init activated the child; it is busy until it deactivates
  // The one prepared effect is busy, so the pool has to make another.
  Effect* second = pool.GetObjectFromPool();
  EXPECT_NE(second, first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(pool.GetObjectFromPool(), first);
}

TEST_F(ComponentPools, ADestroyedObjectIsForgottenAndNeverHandedOut) {
  framework::ComponentObjectPool<Effect> pool(EffectTemplate("Spark"), nullptr, 2);
  Effect* first = pool.objectsList()[0].get();
  Effect* second = pool.objectsList()[1].get();
  // Deactivating frees the second effect, which leaves it as the one usable entry after the first
  // is destroyed.
  second->gameObject().SetActive(false);
  engine::Destroy(&first->gameObject());
  // Drops the entry whose object is gone, taking the count from 2 to 1.
  pool.ForgetDestroyed();
  ASSERT_EQ(pool.count(), 1);
  EXPECT_EQ(pool.GetObjectFromPool(), second);
}

TEST_F(ComponentPools, TemplateWithoutTheComponentStoresNullAndFailsOnUse) {
  ObjectTemplate empty{"Empty", [](engine::Transform* parent) { return GameObject::Create("empty", parent); }};
  // Construction succeeds and keeps a null entry; the error appears when an object is requested.
  framework::ComponentObjectPool<Effect> pool(empty, nullptr, 1);
  EXPECT_EQ(pool.objectsList()[0].get(), nullptr);
  EXPECT_THROW(pool.GetObjectFromPool(), engine::NullReferenceError);
}

using Data = framework::ObjectInPoolData;

// Turns name and count pairs into pool data, where the count is how many effects a pool makes up
// front.
std::vector<Data> Entries(std::initializer_list<std::pair<const char*, int>> entries) {
  std::vector<Data> data;
  for (auto [name, count] : entries) {
    Data d;
    d.m_Prefab = EffectTemplate(name);
    d.m_StartCount = count;
    data.push_back(d);
  }
  return data;
}

TEST_F(ComponentPools, MultiplePoolsByTemplateName) {
  framework::MultipleObjectsPool<Data, Effect> pools(Entries({{"Spark", 2}, {"Smoke", 1}}), nullptr);
  // An unknown name gives null, not an exception.
  EXPECT_EQ(pools.GetObjectFromPoolByName("Nope"), nullptr);
  // The single smoke made up front is still busy, so this request adds a second one, the fourth
  // effect overall.
  Effect* smoke = pools.GetObjectFromPoolByName("Smoke");
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->transform().parent()->gameObject().name(), "Smoke");
  auto all = pools.GetAllObjectsInPool();
  ASSERT_EQ(all.size(), 4u);  // pool after pool: 2 sparks, 1 smoke, the new smoke
  EXPECT_EQ(all[2]->transform().parent()->gameObject().name(), "Smoke");
  // Template names must be unique, as they are the lookup keys. The extra parentheses keep the
  // macro from splitting the template arguments at their comma.
  EXPECT_THROW((framework::MultipleObjectsPool<Data, Effect>(Entries({{"A", 1}, {"A", 1}}), nullptr)),
               std::invalid_argument);
}

class EffectsManager : public framework::ObjectPoolManager<EffectsManager, Data, Effect> {};

TEST_F(ComponentPools, PoolManagerBecomesTheInstanceWhenCreated) {
  EXPECT_EQ(EffectsManager::GetObjectByName("Spark"), nullptr);
  auto* manager = GameObject::Create("effects")->AddComponent<EffectsManager>();
  // The data must be in place before Init, which builds the pools from it.
  manager->objectsInPoolData = Entries({{"Spark", 1}});
  EXPECT_EQ(EffectsManager::GetObjectByName("Spark"), nullptr);  // pools not built yet
  manager->Init();
  EXPECT_NE(EffectsManager::GetObjectByName("Spark"), nullptr);
  // Destroying the manager also ends its role as the instance, so the static lookup returns null
  // again instead of reaching a dead object.
  engine::Destroy(&manager->gameObject());
  EXPECT_EQ(EffectsManager::GetObjectByName("Spark"), nullptr);
}

}  // namespace
