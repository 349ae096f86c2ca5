/*
 * Checks when two callbacks count as equal, that calls reach the bound function, and how an empty
 * callback behaves.
 */
#include <gtest/gtest.h>

#include "framework/utils/callback.h"

namespace {

using framework::Callback;

struct Base {
  virtual ~Base() = default;
  virtual int Value() { return 1; }
  int Twice(int x) { return 2 * x; }
  // Has the same signature as Twice, so only the bound member can tell the two callbacks apart.
  int Thrice(int x) { return 3 * x; }
};
struct Derived : Base {
  int Value() override { return 2; }
};

TEST(Callback, MemberBindingsCompareByTargetAndMember) {
  Base a, b;
  using C = Callback<int(int)>;
  EXPECT_TRUE(C(&a, &Base::Twice) == C(&a, &Base::Twice));
  EXPECT_FALSE(C(&a, &Base::Twice) == C(&b, &Base::Twice));
  EXPECT_FALSE(C(&a, &Base::Twice) == C(&a, &Base::Thrice));
  EXPECT_EQ(C(&a, &Base::Thrice)(4), 12);
  Derived d;
  EXPECT_EQ((Callback<int()>(static_cast<Base*>(&d), &Base::Value)()), 2);  // virtual dispatch kept
}

TEST(Callback, LambdasEqualOnlyTheirCopiesAndNullThrowsWhenCalled) {
  // The two bodies are alike, but each lambda is bound separately, so they differ; only the copy
  // made from first equals it.
  Callback<void()> first = [] {}, second = [] {};
  Callback<void()> copy = first;
  EXPECT_TRUE(copy == first);
  EXPECT_FALSE(second == first);
  Callback<void()> none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == Callback<void()>(nullptr));
  // A null target makes the whole callback empty at construction, even though a member is given.
  EXPECT_FALSE((Callback<int(int)>(static_cast<Base*>(nullptr), &Base::Twice)));  // no target: null
  EXPECT_THROW(none(), engine::NullReferenceError);
}

}  // namespace
