// The per-frame hooks run from one list per hook; these cases change the lists while they are walked.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/core/recorder.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using test::Journal;
using test::Recorder;

class CallListsTest : public test::EngineTest {
 protected:
  Journal journal;
};

// Runs `action` in its Update of the given frame (counted from 1 after Start).
class Actor final : public engine::Component {
 public:
  std::function<void()> action;
  int actOnUpdate = 1;

 protected:
  void Update() override {
    if (++updates_ == actOnUpdate && action) action();
  }

 private:
  int updates_ = 0;
};

// Overrides LateUpdate only: it must still get LateUpdate after its base Update left that list.
class LateOnly final : public engine::Component {
 public:
  Journal* journal = nullptr;

 protected:
  void LateUpdate() override { journal->push_back("late-only.late"); }
};

TEST_F(CallListsTest, ComponentDisabledOrDestroyedByAnEarlierOneIsNotCalledAgain) {
  GameObject* object = GameObject::Create("car");
  auto* actor = object->AddComponent<Actor>();
  auto* disabled = object->AddComponent<Recorder>(&journal, "b");
  auto* destroyed = object->AddComponent<Recorder>(&journal, "c");
  Frame(0.02f);
  journal.clear();
  actor->actOnUpdate = 2;
  actor->action = [&] {
    disabled->SetEnabled(false);
    engine::Destroy(destroyed);
  };
  Frame(0.02f);
  EXPECT_EQ(journal, (Journal{"b.fixed", "c.fixed", "b.disable", "c.disable", "c.destroy"}));
  journal.clear();
  Frames(2, 0.02f);
  EXPECT_TRUE(journal.empty());
  disabled->SetEnabled(true);
  Frame(0.02f);
  // Back at the end of each list, called once per hook.
  EXPECT_EQ(journal, (Journal{"b.enable", "b.fixed", "b.update", "b.late"}));
}

TEST_F(CallListsTest, ReenabledDuringTheWalkIsCalledAgainAtTheEndOfThatWalk) {
  GameObject* object = GameObject::Create("car");
  auto* first = object->AddComponent<Recorder>(&journal, "a");
  auto* actor = object->AddComponent<Actor>();
  Frame(0.02f);
  journal.clear();
  actor->actOnUpdate = 2;
  actor->action = [&] {
    first->SetEnabled(false);
    first->SetEnabled(true);
  };
  Frame(0.02f);
  // Already started, so its new slot at the list's end is reached in the same Update walk.
  EXPECT_EQ(journal, (Journal{"a.fixed", "a.update", "a.disable", "a.enable", "a.update", "a.late"}));
  journal.clear();
  Frame(0.02f);
  EXPECT_EQ(journal, (Journal{"a.fixed", "a.update", "a.late"}));
}

TEST_F(CallListsTest, HooksKeepEnableOrderAndANonOverriderLeavesOnlyThatHooksList) {
  GameObject* object = GameObject::Create("car");
  object->AddComponent<LateOnly>()->journal = &journal;
  GameObject* other = GameObject::Create("other", nullptr, false);
  other->AddComponent<Recorder>(&journal, "z");
  object->AddComponent<Recorder>(&journal, "y");
  other->SetActive(true);  // enabled after y
  Frames(3, 0.02f);
  journal.clear();
  Frame(0.02f);
  EXPECT_EQ(journal, (Journal{"y.fixed", "z.fixed", "y.update", "z.update", "late-only.late", "y.late", "z.late"}));
  // Deactivating and reactivating the object puts its components behind z in every list.
  object->SetActive(false);
  object->SetActive(true);
  journal.clear();
  Frame(0.02f);
  EXPECT_EQ(journal, (Journal{"z.fixed", "y.fixed", "z.update", "y.update", "z.late", "late-only.late", "y.late"}));
}

TEST_F(CallListsTest, ObjectDestroyedInOnDestroyOfAnotherIsFreedInTheSameFrame) {
  struct Chain final : engine::Component {
    engine::Ref<GameObject> next;
    Journal* journal = nullptr;

   protected:
    void OnDestroy() override {
      journal->push_back(gameObject().name() + ".destroy");
      engine::Destroy(next.get());
    }
  };
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  auto* link = first->AddComponent<Chain>();
  link->next = second;
  link->journal = &journal;
  auto* last = second->AddComponent<Chain>();
  last->journal = &journal;
  Frame(0.02f);
  const size_t before = engine.objects().size();
  engine::Destroy(first);
  Frame(0.02f);
  EXPECT_EQ(journal, (Journal{"first.destroy", "second.destroy"}));
  EXPECT_EQ(engine.objects().size(), before - 2);
  // Frames with nothing destroyed free nothing.
  Frames(2, 0.02f);
  EXPECT_EQ(engine.objects().size(), before - 2);
}

}  // namespace
