/*
 * Checks the array helpers, random choice and InvokeSafely at their edges: first and last index,
 * missing values, nulls and empty input. Add, Remove and RemoveAt return a new array and leave
 * their input as it was.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "framework/utils/callback.h"
#include "framework/utils/collection_extensions.h"
#include "tests/support/engine_fixture.h"

namespace {

using V = std::vector<std::string>;

TEST(ArrayExtensions, AddRemoveAndRemoveAt) {
  const V ab{"a", "b"};
  // Index -1 means append. The size itself, 2 here, also appends, and 3 is the first index that
  // throws.
  EXPECT_EQ(framework::Add(ab, std::string("x"), -1), (V{"a", "b", "x"}));
  EXPECT_EQ(framework::Add(ab, std::string("x"), 0), (V{"x", "a", "b"}));
  EXPECT_EQ(framework::Add(ab, std::string("x"), 2), (V{"a", "b", "x"}));
  EXPECT_THROW(framework::Add(ab, std::string("x"), 3), std::out_of_range);
  EXPECT_EQ(framework::RemoveAt(V{"a", "b", "c"}, 1), (V{"a", "c"}));
  EXPECT_THROW(framework::RemoveAt(ab, 2), std::out_of_range);
  // A value that is not there is no error: the result equals the input.
  EXPECT_EQ(framework::Remove(ab, std::string("c")), ab);
  EXPECT_EQ(framework::Remove(ab, std::string("a")), (V{"b"}));
}

TEST(ArrayExtensions, SearchesAndNullChecks) {
  int a = 1;
  const std::vector<int*> items{&a, nullptr, nullptr};
  // Starts at a value that no search here returns, so each write shows. The first of two nulls is
  // reported, and finding none sets -1.
  int index = 7;
  EXPECT_TRUE(framework::IsAnyNullInside(items, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(framework::IsAnyNullInside(std::vector<int*>{&a}, index));
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(framework::Contains(items, &a));
  EXPECT_TRUE(framework::IsNullOrEmpty<int>(nullptr));
  const std::vector<int> empty;
  EXPECT_TRUE(framework::IsNullOrEmpty(&empty));
}

class RandomPick : public test::EngineTest {};

TEST_F(RandomPick, PicksEveryElementAndAnEmptyArrayGivesADefaultAndALog) {
  engine::Random::Seed(3);
  const std::vector<int> values{1, 2, 3};
  // Indexed by the picked value, so slot 0 stays unused. The fixed seed makes the 200 draws
  // repeatable.
  bool seen[4] = {};
  for (int i = 0; i < 200; ++i) seen[framework::GetRandom(values)] = true;
  EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
  EXPECT_EQ(framework::GetRandom(std::vector<int>{}), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetRandom"));
}

TEST(InvokeSafely, CallsOnlyWhatIsThere) {
  int sum = 0;
  framework::InvokeSafely(framework::Callback<void(int)>([&](int x) { sum += x; }), 2);
  framework::InvokeSafely(framework::Callback<void(int)>(), 5);
  EXPECT_EQ(sum, 2);
}

}  // namespace
