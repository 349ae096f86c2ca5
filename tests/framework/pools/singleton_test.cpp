/*
 * Compares three ways to reach a single object through a static call. The plain singleton is made
 * on first access, the component singleton finds a placed one or makes a persistent one, and the
 * static reference finds one but never makes it. For both component kinds a second copy destroys
 * its own game object. Loading an empty scene shows which objects live on.
 */
#include <gtest/gtest.h>

#include "framework/pools/component_singleton.h"
#include "framework/pools/component_with_static_reference.h"
#include "framework/pools/singletone.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;

struct Service : framework::Singletone<Service> {
  int value = 0;
};

TEST(Singletone, MadeOnFirstAccessAndResetForTests) {
  framework::StaticInstances::ResetForTests();
  EXPECT_FALSE(Service::IsInstanceExists());
  Service::Instance().value = 7;
  EXPECT_TRUE(Service::IsInstanceExists());
  // Returns the existing instance, as the value 7 shows, and does not replace it.
  EXPECT_EQ(Service::EnsureInstanceCreated().value, 7);
  framework::StaticInstances::ResetForTests();
  EXPECT_FALSE(Service::IsInstanceExists());
}

class Drawer : public framework::ComponentSingleton<Drawer> {};
class Controller : public framework::ComponentWithStaticReference<Controller> {};

class Singletons : public test::EngineTest {
 protected:
  void SetUp() override {
    engine.RegisterSceneBuilder("Level", [](engine::Scene&) {});
  }
  // Replaces the current scene with an empty one and steps a frame, so the checks see what is left
  // after the change.
  void LoadLevel() {
    engine.LoadScene("Level");
    Frame();
  }
};

TEST_F(Singletons, InstanceFindsAPlacedOneAndASecondPlacedOneRemovesItself) {
  auto* placed = GameObject::Create("placed")->AddComponent<Drawer>();
  EXPECT_EQ(&Drawer::Instance(), placed);
  // The object is destroyed while the component is being added, so it is watched through a Ref,
  // which turns false then. The pointer from AddComponent is not used for the same reason.
  engine::Ref<GameObject> second = GameObject::Create("second");
  second->AddComponent<Drawer>();
  EXPECT_FALSE(second);
  EXPECT_EQ(&Drawer::Instance(), placed);
  LoadLevel();  // the placed one dies with its scene; the next access makes a persistent one
  Drawer& made = Drawer::Instance();
  EXPECT_NE(&made, placed);
  EXPECT_EQ(made.gameObject().name(), "Drawer");
}

TEST_F(Singletons, CreateWithoutSearchMakesAPersistentObjectThatSurvivesSceneLoads) {
  GameObject::Create("placed")->AddComponent<Drawer>();
  // Passing false skips the search, so the placed Drawer is ignored and a new object named after
  // the class is made.
  Drawer* made = Drawer::CreateInstanceIfNone(false);
  EXPECT_EQ(made->gameObject().name(), "Drawer");
  EXPECT_EQ(Drawer::CreateInstanceIfNone(false), made);
  LoadLevel();
  EXPECT_FALSE(made->destroyed());
  EXPECT_EQ(&Drawer::Instance(), made);
}

TEST_F(Singletons, StaticReferenceIsSearchedWhileMissingAndLivesWithItsScene) {
  EXPECT_EQ(Controller::Current(), nullptr);
  auto* controller = GameObject::Create("ui")->AddComponent<Controller>();
  EXPECT_EQ(Controller::Current(), controller);
  engine::Ref<GameObject> second = GameObject::Create("ui2");
  second->AddComponent<Controller>();
  EXPECT_FALSE(second);
  LoadLevel();
  // Unlike the component singleton, a missing static reference stays null after the scene change;
  // a component added later is found again.
  EXPECT_EQ(Controller::Current(), nullptr);
  auto* next = GameObject::Create("ui3")->AddComponent<Controller>();
  EXPECT_EQ(Controller::Current(), next);
}

}  // namespace
