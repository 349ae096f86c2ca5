/*
 * Tests the plain pool over a factory that returns shared pointers. The pool asks each item
 * through CanBeUsed whether it is free and never marks one as taken, so the tests set busy
 * themselves. When no item is free it makes one more, and the tests check that its list stays
 * sound when the factory throws or Init calls back into the pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "framework/pools/object_pool.h"

namespace {

struct Item : framework::IPoolObject {
  bool busy = false;
  int inits = 0;
  // Lets a test run its own code inside Init, which the re-entry test needs.
  std::function<void()> onInit;
  void Init() override {
    ++inits;
    if (onInit) onInit();
  }
  bool CanBeUsed() const override { return !busy; }
};

using Pool = framework::ObjectPool<Item>;

TEST(ObjectPool, GrowsByOneWhenAllAreBusyAndPrefersTheOldestFree) {
  Pool pool(2, [] { return std::make_shared<Item>(); });
  ASSERT_EQ(pool.count(), 2);
  Item& first = pool.GetObjectFromPool();
  EXPECT_EQ(&pool.GetObjectFromPool(), &first);  // not marked taken by the pool
  first.busy = true;
  Item& second = pool.GetObjectFromPool();
  second.busy = true;
  // Both prepared items are busy, so this call grows the list from 2 to 3.
  Item& third = pool.GetObjectFromPool();
  EXPECT_EQ(pool.count(), 3);
  EXPECT_EQ(&third, pool.objectsList()[2].get());
  EXPECT_EQ(third.inits, 1);
  third.busy = true;
  first.busy = false;
  EXPECT_EQ(&pool.GetObjectFromPool(), &first);
}

TEST(ObjectPool, ThrowingFactoryLeavesThePoolConsistent) {
  bool fail = false;
  Pool pool(1, [&] {
    if (fail) throw std::runtime_error("no memory");
    return std::make_shared<Item>();
  });
  pool.objectsList()[0]->busy = true;
  fail = true;
  EXPECT_THROW(pool.GetObjectFromPool(), std::runtime_error);
  // The failed attempt must leave no entry behind, not even an empty one.
  EXPECT_EQ(pool.count(), 1);
  fail = false;
  pool.objectsList()[0]->busy = false;
  EXPECT_EQ(&pool.GetObjectFromPool(), pool.objectsList()[0].get());
}

TEST(ObjectPool, InitThatTakesFromTheSamePoolStaysInsideTheList) {
  std::unique_ptr<Pool> pool;
  int reentries = 0;
  // A start count of 0 keeps the factory from running while the pool pointer is still null. The
  // first request then makes an item whose Init requests another.
  pool = std::make_unique<Pool>(0, [&] {
    auto item = std::make_shared<Item>();
    // Busy before Init, so the nested request cannot be served by an existing item and has to grow
    // the list.
    item->busy = true;
    item->onInit = [&] {
      // The counter stops the recursion after one nested request; without it each new item would
      // ask for another endlessly.
      if (reentries++ == 0) pool->GetObjectFromPool();  // makes one more, inside Init
    };
    return item;
  });
  Item& made = pool->GetObjectFromPool();
  EXPECT_EQ(pool->count(), 2);
  EXPECT_EQ(made.inits, 1);
}

TEST(ObjectPool, ClearForgetsWithoutDestroyingHeldObjects) {
  Pool pool(2, [] { return std::make_shared<Item>(); });
  std::shared_ptr<Item> held = pool.objectsList()[0];
  int visited = 0;
  pool.ExecuteOnAll([&](Item&) { ++visited; });
  EXPECT_EQ(visited, 2);
  pool.Clear();
  EXPECT_EQ(pool.count(), 0);
  EXPECT_EQ(held->inits, 1);
  // The held item is still alive, so a newly made one cannot share its address and the comparison
  // is meaningful.
  EXPECT_NE(&pool.GetObjectFromPool(), held.get());
}

TEST(ObjectPool, FactoryMakingNothingFailsWithANullReference) {
  // With a start count of 1 the factory already runs in the constructor, and the error is thrown
  // there.
  EXPECT_THROW(Pool(1, [] { return std::shared_ptr<Item>(); }), engine::NullReferenceError);
}

}  // namespace
