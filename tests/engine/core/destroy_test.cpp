/*
 * Checks that Destroy works in two stages. At once, handles read as null, lookups stop finding the
 * object and its components are disabled; the destroy callbacks and the freeing follow at the end
 * of the frame. The tests hold a Ref across the call and then run frames to see the second stage,
 * also for a delayed destroy and for a single component.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/object.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using test::Journal;
using test::Recorder;

class DestroyTest : public test::EngineTest {
 protected:
  Journal journal;
};

TEST_F(DestroyTest, DestroyedObjectReadsAsNullAtOnceAndIsFreedAtFrameEnd) {
  GameObject* object = GameObject::Create("car");
  GameObject* child = GameObject::Create("wheel", &object->transform());
  object->AddComponent<Recorder>(&journal, "car");
  child->AddComponent<Recorder>(&journal, "wheel");
  Ref<GameObject> handle = object;
  Ref<Recorder> component = child->GetComponent<Recorder>();
  // Drops the create and enable entries, so the journal starts with what Destroy causes.
  journal.clear();

  engine::Destroy(object);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  // Children go with their parent, which is disabled first.
  EXPECT_EQ(journal, (Journal{"car.disable", "wheel.disable"}));
  EXPECT_EQ(GameObject::Find("car"), nullptr);
  // Even a search that includes inactive objects must not find it, though its memory is still
  // there.
  EXPECT_TRUE(engine.FindObjectsOfType<Recorder>(true).empty());

  Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "car.destroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "wheel.destroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "car.update"), 0);
  EXPECT_TRUE(engine.objects().empty());
}

TEST_F(DestroyTest, NullHandleThrowsNullReference) {
  Ref<GameObject> never;
  EXPECT_THROW(never->name(), engine::NullReferenceError);
  GameObject* object = GameObject::Create("gone");
  Ref<GameObject> handle = object;
  engine::Destroy(object);
  EXPECT_THROW(handle->SetActive(false), engine::NullReferenceError);
  // get() is the way to test a handle without throwing; only access through the arrow throws.
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(DestroyTest, ObjectDestroyedInsideItsOwnUpdateFinishesTheCallSafely) {
  struct SelfDestroyer : engine::Component {
    int updates = 0;

   protected:
    void Update() override {
      ++updates;
      engine::Destroy(&gameObject());
      // Still safe to touch: memory is kept until the end of the frame.
      gameObject().SetName("dying");
    }
  };
  GameObject* object = GameObject::Create("bomb");
  Ref<SelfDestroyer> bomb = object->AddComponent<SelfDestroyer>();
  Frame();
  EXPECT_FALSE(bomb);
  Frames(3);
  EXPECT_TRUE(engine.objects().empty());
  // An exception in Update would have been logged as an error, so none means the call ran through
  // to its end.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DestroyTest, DestroyedObjectHeldInAListReadsAsNull) {
  std::vector<Ref<GameObject>> list;
  for (int i = 0; i < 3; ++i) list.emplace_back(GameObject::Create("item"));
  engine::Destroy(list[1].get());
  Frame();
  // The list keeps its three entries; only the handle of the destroyed object turns null, and its
  // neighbours are untouched.
  EXPECT_TRUE(list[0]);
  EXPECT_FALSE(list[1]);
  EXPECT_TRUE(list[2]);
  EXPECT_EQ(engine.objects().size(), 2u);
}

TEST_F(DestroyTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* object = GameObject::Create("smoke");
  Ref<GameObject> handle = object;
  engine::Destroy(object, 0.5f);
  // Four frames reach 0.4 s, short of the 0.5 s delay; the fifth reaches it.
  Frames(4, 0.1f);
  EXPECT_TRUE(handle);
  Frame(0.1f);
  EXPECT_FALSE(handle);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
  GameObject* object = GameObject::Create("car");
  auto* recorder = object->AddComponent<Recorder>(&journal, "a");
  Frame();
  journal.clear();
  engine::Destroy(recorder);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  Frame();
  // No update entry appears, since the component was disabled before the frame began.
  EXPECT_EQ(journal, (Journal{"a.disable", "a.destroy"}));
  EXPECT_EQ(object->components().size(), 1u);  // the transform
}

}  // namespace
