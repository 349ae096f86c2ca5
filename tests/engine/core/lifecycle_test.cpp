/*
 * Checks when a component gets its callbacks and which objects the lookups find. Recorders write
 * each callback into a shared journal, and the tests compare it after creating, activating,
 * reparenting or running frames. Create and enable run inside the call that causes them, while
 * start waits for the next frame and comes before the first per-frame hook. A component runs only
 * while it is enabled and its object and all parents are active.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using test::Journal;
using test::Recorder;

class LifecycleTest : public test::EngineTest {
 protected:
  Journal journal;
};

TEST_F(LifecycleTest, ActiveObjectCreatesAndEnablesAtOnceAndStartsBeforeFirstUpdate) {
  GameObject* object = GameObject::Create("car");
  object->AddComponent<Recorder>(&journal, "a");
  EXPECT_EQ(journal, (Journal{"a.create", "a.enable"}));
  // One fixed step long, so there is a single fixed entry, and start comes even before that.
  Frame(0.02f);
  EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.start", "a.fixed", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveRunsCreationHookAtFirstActivation) {
  GameObject* object = GameObject::Create("hidden", nullptr, false);
  object->AddComponent<Recorder>(&journal, "a");
  // Frames pass without a single callback, not even create, because the object was never active.
  Frames(2);
  EXPECT_TRUE(journal.empty());
  object->SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.create", "a.enable"}));
  object->SetActive(false);
  object->SetActive(true);
  // The second activation adds only an enable: create runs once in a component's life.
  EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.disable", "a.enable"}));
}

TEST_F(LifecycleTest, DeactivationCascadesThroughChildrenAndKeepsTheirOwnFlags) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  GameObject* hiddenChild = GameObject::Create("hidden", &parent->transform(), false);
  parent->AddComponent<Recorder>(&journal, "p");
  child->AddComponent<Recorder>(&journal, "c");
  hiddenChild->AddComponent<Recorder>(&journal, "h");
  // Nothing from "h" has been written so far, as its object was created inactive.
  journal.clear();

  parent->SetActive(false);
  EXPECT_EQ(journal, (Journal{"p.disable", "c.disable"}));
  // The child's own flag is untouched; only its state within the hierarchy changes. That is how
  // the parent's return can bring it back and leave the hidden child off.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  journal.clear();
  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"p.enable", "c.enable"}));
  EXPECT_FALSE(hiddenChild->activeInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject* inactive = GameObject::Create("inactive", nullptr, false);
  GameObject* object = GameObject::Create("object");
  object->AddComponent<Recorder>(&journal, "a");
  journal.clear();
  // Moving under an inactive parent disables at once, without any SetActive call on the object.
  object->transform().SetParent(&inactive->transform());
  EXPECT_EQ(journal, (Journal{"a.disable"}));
  EXPECT_FALSE(object->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoCallbacksAndStartWaitsForEnable) {
  GameObject* object = GameObject::Create("car");
  auto* recorder = object->AddComponent<Recorder>(&journal, "a");
  // The component was enabled when added, so the journal shows enable and then disable. It is
  // switched off before any frame ran, so start is still owed.
  recorder->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.disable"}));
  recorder->SetEnabled(true);
  // Start comes in the first frame after enabling, ahead of the other hooks.
  Frame();
  EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.disable", "a.enable", "a.start", "a.fixed", "a.update",
                              "a.late"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  struct Spawner : engine::Component {
    Journal* journal = nullptr;
    bool done = false;

   protected:
    void Update() override {
      // Update runs every frame, so without the flag each frame would add another component.
      if (done) return;
      done = true;
      gameObject().AddComponent<Recorder>(journal, "late-comer");
    }
  };
  GameObject* object = GameObject::Create("spawner");
  object->AddComponent<Spawner>()->journal = &journal;
  Frame();
  // No per-frame hook before Start: the LateUpdate of the frame it was added in is skipped.
  EXPECT_EQ(journal, (Journal{"late-comer.create", "late-comer.enable"}));
  Frame();
  EXPECT_EQ(journal, (Journal{"late-comer.create", "late-comer.enable", "late-comer.start", "late-comer.fixed",
                              "late-comer.update", "late-comer.late"}));
}

TEST_F(LifecycleTest, LookupsFollowTheHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", &root->transform());
  GameObject* hidden = GameObject::Create("hidden", &child->transform(), false);
  // Sits on an inactive object, so it is found only where true is passed to include inactive ones.
  auto* deep = hidden->AddComponent<Recorder>(&journal, "deep");
  auto* middle = child->AddComponent<Recorder>(&journal, "middle");

  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), middle);
  // Counts only "middle"; with true, "deep" joins it.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(hidden->GetComponentInParent<Recorder>(), middle);  // itself inactive, so skipped
  EXPECT_EQ(hidden->GetComponentInParent<Recorder>(true), deep);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 2u);
  // A path through the transforms reaches an inactive object, while GameObject::Find by name below
  // does not.
  EXPECT_EQ(root->transform().Find("child/hidden"), &hidden->transform());
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("child"), child);
}

}  // namespace
