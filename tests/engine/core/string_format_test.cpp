// Placeholders filled as the game's fixed texts are written, and a short text (a HUD label
// formatted while racing) made without the heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/string_format.h"
#include "tests/support/allocations/allocation_counter.h"

namespace {

TEST(FormatTest, FillsIndexedPlaceholdersAndKeepsTheRestAsItStands) {
  EXPECT_EQ(engine::Format("{0}{1}", 2, "nd"), "2nd");
  EXPECT_EQ(engine::Format("{1} before {0}, {1} again", "a", "b"), "b before a, b again");
  EXPECT_EQ(engine::Format("{2} and {x} and {", 1), "{2} and {x} and {");
  EXPECT_EQ(engine::Format("no placeholders"), "no placeholders");
  EXPECT_EQ(engine::Format("[{0}] {1}", "a long enough name to leave the buffer", 3.5),
            "[a long enough name to leave the buffer] 3.5");
}

TEST(FormatTest, AShortResultAllocatesNothing) {
  std::string text;
  const int64_t before = test::AllocationCount();
  for (int place = 1; place <= 8; ++place) text = engine::Format("{0}{1}", place, "th");
  EXPECT_EQ(test::AllocationCount(), before);
  EXPECT_EQ(text, "8th");
}

}  // namespace
