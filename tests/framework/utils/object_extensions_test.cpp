/*
 * Runs the object helpers against a small live hierarchy that is built afresh for each test, since
 * the framework makes a new fixture every time. Component lookup, enabling, merged bounds, layers
 * and logging are checked straight after the call. The delay and wait tests start routines on a
 * component and then step frames by hand, so the step lengths alone decide when a routine resumes.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "framework/utils/object_extensions.h"
#include "framework/utils/routine_extensions.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;

class Part : public engine::Component {};
class Shape : public engine::Component {
 public:
  engine::Bounds worldBounds;
  engine::Bounds bounds() const { return worldBounds; }
};

// Members are initialised in the order written, after the EngineTest base, so each parent exists
// before a child asks for its transform.
class ObjectExtensions : public test::EngineTest {
 protected:
  // root -> a -> a1, root -> b (inactive)
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* a1 = GameObject::Create("a1", &a->transform());
  GameObject* b = GameObject::Create("b", &root->transform(), false);
};

TEST_F(ObjectExtensions, LookupsFillOnlyWhatIsMissing) {
  auto* own = root->AddComponent<Part>();
  auto* childPart = a1->AddComponent<Part>();
  engine::Ref<Part> found;
  framework::GetComponentIfNull(*root, found);
  EXPECT_EQ(found, own);
  engine::Ref<Part> kept = childPart;
  framework::GetComponentIfNull(*root, kept);
  EXPECT_EQ(kept, childPart);
  engine::Destroy(childPart);
  framework::GetComponentIfNull(*root, kept);  // destroyed counts as missing
  EXPECT_EQ(kept, own);
  EXPECT_EQ(framework::AddComponentIfNone<Part>(*root), own);
  // a has no Part of its own, and the one on its parent does not count, so a new one is added.
  EXPECT_NE(framework::AddComponentIfNone<Part>(*a), nullptr);
}

TEST_F(ObjectExtensions, ParentSearchIncludesInactiveAndChildrenOnlyLeavesTheOwnOut) {
  auto* rootPart = root->AddComponent<Part>();
  // The search starts below the inactive b and must pass through it to reach the root.
  GameObject* deep = GameObject::Create("deep", &b->transform());
  EXPECT_EQ(framework::GetComponentInParentIncludingInactive<Part>(deep), rootPart);
  EXPECT_EQ(framework::GetComponentInParentIncludingInactive<Part>(nullptr), nullptr);
  auto* a1Part = a1->AddComponent<Part>();
  auto* aPart = a->AddComponent<Part>();
  const auto found = framework::GetComponentsInChildrenOnly<Part>(*rootPart);
  // The result runs from parent to child although a1 got its Part first, and rootPart is absent.
  EXPECT_EQ(found, (std::vector<Part*>{aPart, a1Part}));
}

TEST_F(ObjectExtensions, TogglesAndSharedBounds) {
  auto* first = a->AddComponent<Shape>();
  auto* second = a->AddComponent<Shape>();
  framework::ToggleColiders<Shape>(*a, false);
  EXPECT_FALSE(first->enabled() || second->enabled());
  // This form enables just the first Shape, while the call above reached both, so second stays
  // disabled.
  framework::ToggleComponent<Shape>(*a, true);
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(second->enabled());

  // Starting from a non-default value makes it visible that a failed call resets the output.
  engine::Bounds bounds({9, 9, 9}, {9, 9, 9});
  EXPECT_FALSE(framework::TryGetSharedBoundsFromChild<Shape>(*b, bounds));
  EXPECT_EQ(bounds, engine::Bounds());
  // The second argument is the half size: the boxes span -1 to 1 and 2 to 4 on x, so together they
  // give -1 to 4.
  first->worldBounds = engine::Bounds({0, 0, 0}, {1, 1, 1});
  second->worldBounds = engine::Bounds({3, 0, 0}, {1, 1, 1});
  ASSERT_TRUE(framework::TryGetSharedBoundsFromChild<Shape>(*root, bounds));
  EXPECT_EQ(bounds.min(), (engine::Vector3{-1, -1, -1}));
  EXPECT_EQ(bounds.max(), (engine::Vector3{4, 1, 1}));
}

TEST_F(ObjectExtensions, LayersOfASubtreeAreSetAndPutBack) {
  a->SetLayer(3);
  b->SetLayer(4);
  GameObject* outside = GameObject::Create("outside");
  outside->SetLayer(7);
  framework::LayersData old;
  old[12345] = 1;  // replaced by a new map
  framework::SetLayerForAllInChildAndParent(*root, 9, old);
  // One entry for each of root, a, a1 and the inactive b; the key put in beforehand is gone.
  EXPECT_EQ(old.size(), 4u);
  for (GameObject* o : {root, a, a1, b}) EXPECT_EQ(o->layer(), 9);
  framework::SetLayersForAllInChildAndParent(*root, old);
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(a->layer(), 3);
  EXPECT_EQ(b->layer(), 4);
  EXPECT_EQ(outside->layer(), 7);
}

TEST_F(ObjectExtensions, DebugObjectHierarchyListsUpToBelowTheRoot) {
  framework::DebugObjectHierarchy(*a1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "DebugObjectHierarchy: a1\na1 -> a"));
  EXPECT_FALSE(log.Contains("-> root"));
}

TEST_F(ObjectExtensions, DelayedRoutineCallsInScaledOrRealTime) {
  auto* owner = root->AddComponent<Part>();
  int scaled = 0, real = 0, stopped = 0;
  // With time stopped the scaled delay cannot advance, while the real one passes 0.15 after two
  // steps of 0.1.
  engine::Time::SetTimeScale(0.0f);
  framework::CallDelayedWithRoutine(*owner, 0.15f, [&] { ++scaled; }, false);
  framework::CallDelayedWithRoutine(*owner, 0.15f, [&] { ++real; }, true);
  auto handle = framework::CallDelayedWithRoutine(*owner, 0.15f, [&] { ++stopped; }, true);
  owner->StopRoutine(handle);
  Frames(3, 0.1f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(stopped, 0);
  engine::Time::SetTimeScale(1.0f);
  Frames(2, 0.1f);
  EXPECT_EQ(scaled, 1);
}

// The results are written through pointers after the wait, so the variables behind them must
// outlive the routine.
engine::Routine AfterWait(float wait, int* frames, bool* done) {
  const int start = engine::Time::frameCount();
  co_await framework::WaitRoutine(wait);
  *frames = engine::Time::frameCount() - start;
  *done = true;
}

TEST_F(ObjectExtensions, WaitRoutineResumesEachFrameUntilTheWaitIsReached) {
  auto* owner = root->AddComponent<Part>();
  int frames = -1;
  bool done = false;
  // A zero wait finishes inside StartRoutine, before any frame runs.
  owner->StartRoutine(AfterWait(0.0f, &frames, &done));
  EXPECT_TRUE(done);
  EXPECT_EQ(frames, 0);
  done = false;
  owner->StartRoutine(AfterWait(0.25f, &frames, &done));
  // Two steps reach 0.2, short of 0.25; the third reaches 0.3 and resumes the routine.
  Frames(2, 0.1f);
  EXPECT_FALSE(done);
  Frame(0.1f);
  EXPECT_TRUE(done);
  EXPECT_EQ(frames, 3);
}

}  // namespace
