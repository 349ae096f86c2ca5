/*
 * Drives a single SimpleUpdater by hand, with no ticker involved, and checks who is ticked when
 * entries are added, removed, cleared, paused or throw during a walk. Tests fill the layer, call
 * Walk and mostly compare the shared log, which keeps growing over several walks unless a test
 * empties it. Changes in the middle of a walk come from a probe's onTick action, which runs inside
 * that probe's own tick.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/update/base_update_system.h"
#include "tests/framework/update/probe.h"

namespace {

using framework::SimpleUpdater;
using test::Probe;
using test::TickLog;

class LayerWalk : public testing::Test {
 protected:
  SimpleUpdater layer;
  TickLog log;
  // d is left out of AddAll, so that a test can add it at a moment of its own choosing.
  Probe a{"a", log}, b{"b", log}, c{"c", log}, d{"d", log};

  void Walk(float delta = 0.1f) { layer.UpdateObject(delta); }
  void AddAll() {
    for (Probe* p : {&a, &b, &c}) layer.AddToUpdate(p);
  }
};

TEST_F(LayerWalk, TicksInOrderOfAddingAndIgnoresDuplicatesAndNull) {
  AddAll();
  layer.AddToUpdate(&a);
  layer.AddToUpdate(static_cast<framework::IUpdatable*>(nullptr));
  Walk();
  EXPECT_EQ(log.Joined(), "a b c");
  EXPECT_EQ(layer.count(), 3u);
}

TEST_F(LayerWalk, RemovableEntryIsDroppedWithoutTickAndSkipsNobody) {
  AddAll();
  Walk();
  b.removable = true;
  log.ticks.clear();
  Walk();
  EXPECT_EQ(log.Joined(), "a c");
  EXPECT_FALSE(layer.Contains(&b));
  b.removable = false;
  Walk();  // stays dropped
  EXPECT_EQ(log.Joined(), "a c a c");
}

TEST_F(LayerWalk, AddedAlreadyRemovableIsNeverTicked) {
  d.removable = true;
  layer.AddToUpdate(&d);
  Walk();
  EXPECT_EQ(d.count, 0);
  EXPECT_EQ(layer.count(), 0u);
}

TEST_F(LayerWalk, SelfRemovalMakesTheNextEntryMissThisWalkOnly) {
  AddAll();
  // a has already ticked when it leaves. b is then passed over while c is still reached, and the
  // second walk appends "b c".
  a.onTick = [&] { layer.RemoveFromUpdate(&a); };
  Walk();
  EXPECT_EQ(log.Joined(), "a c");
  Walk();
  EXPECT_EQ(log.Joined(), "a c b c");
}

TEST_F(LayerWalk, RemovingALaterEntryMidWalkDropsItAtOnce) {
  AddAll();
  a.onTick = [&] { layer.RemoveFromUpdate(&b); };
  Walk();
  EXPECT_EQ(log.Joined(), "a c");
}

TEST_F(LayerWalk, AdditionDuringTheWalkIsTickedInTheSameWalkWithTheSameDelta) {
  AddAll();
  b.onTick = [&] { layer.AddToUpdate(&d); };
  Walk(0.25f);
  EXPECT_EQ(log.Joined(), "a b c d");
  EXPECT_FLOAT_EQ(d.lastDelta, 0.25f);
}

TEST_F(LayerWalk, PauseFromInsideTheWalkFinishesItAndTheNextWalkDoesNothing) {
  AddAll();
  a.onTick = [&] { layer.Pause(); };
  Walk();
  EXPECT_EQ(log.Joined(), "a b c");
  // Set while the layer is paused, so it only takes effect in the first walk after Resume, which
  // adds "a b" and drops c unticked.
  c.removable = true;
  Walk();
  EXPECT_EQ(log.Joined(), "a b c");
  EXPECT_TRUE(layer.Contains(&c));  // a paused layer drops nothing
  layer.Resume();
  Walk();
  EXPECT_EQ(log.Joined(), "a b c a b");
  EXPECT_FALSE(layer.Contains(&c));
}

TEST_F(LayerWalk, ClearDuringTheWalkEndsIt) {
  AddAll();
  a.onTick = [&] { layer.Clear(); };
  Walk();
  EXPECT_EQ(log.Joined(), "a");
  EXPECT_EQ(layer.count(), 0u);
}

TEST_F(LayerWalk, ExceptionEndsTheWalkAndTheThrowerStays) {
  AddAll();
  // The probe logs its name before it runs the action, so "b" appears although its tick throws,
  // and c is not reached.
  b.onTick = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(Walk(), std::runtime_error);
  EXPECT_EQ(log.Joined(), "a b");
  EXPECT_TRUE(layer.Contains(&b));
}

TEST_F(LayerWalk, SameObjectInTwoLayersIsTickedByEach) {
  SimpleUpdater other;
  layer.AddToUpdate(&a);
  other.AddToUpdate(&a);
  Walk();
  other.UpdateObject(0.1f);
  EXPECT_EQ(a.count, 2);
}

TEST_F(LayerWalk, OwnedEntryOutlivesRemovingItselfDuringItsTick) {
  // After the move below the test holds no share of the probe, so the removal gives up the layer's
  // ownership while the probe's own action is still running.
  auto owned = std::make_shared<Probe>("o", log);
  Probe* raw = owned.get();
  raw->onTick = [&] { layer.RemoveFromUpdate(raw); };
  layer.AddToUpdate(std::shared_ptr<framework::IUpdatable>(std::move(owned)));
  Walk();  // under ASan a freed probe would fail here
  EXPECT_EQ(log.Joined(), "o");
  EXPECT_EQ(layer.count(), 0u);
}

}  // namespace
