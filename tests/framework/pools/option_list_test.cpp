/*
 * Tests a list of named values with one selection, kept as an index where -1 means none. Values
 * given without names are named by their text form.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "framework/pools/option_list.h"

namespace {

using framework::OptionList;

TEST(OptionList, NamesSelectionAndLookups) {
  OptionList<int> list(std::vector<int>{10, 20, 10});
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"10", "20", "10"}));
  EXPECT_FALSE(list.HasSelection());
  list.Add("thirty", 30);
  EXPECT_EQ(list.Count(), 4);
  // The value 10 stands at index 0 and 2; the first match wins.
  list.Select(10);
  EXPECT_EQ(list.SelectedIndex(), 0);
  EXPECT_EQ(*list.GetOptionNameByValue(30), "thirty");
  EXPECT_EQ(list.GetOptionNameByValue(99), nullptr);
  // An unknown value clears the earlier selection instead of keeping it.
  list.Select(99);
  EXPECT_EQ(list.SelectedIndex(), -1);
  EXPECT_THROW(list.SelectedOption(), std::out_of_range);
  EXPECT_THROW(list.GetOption(4), std::out_of_range);
}

TEST(OptionList, SelectByIndexOutsideTheListClearsTheSelection) {
  OptionList<int> list(std::vector<int>{1, 2, 3});
  for (int index : {-5, 3}) {
    // Selects a valid entry first, so there is something to clear; 3 is just past the last index
    // of 2.
    list.SelectByIndex(1);
    list.SelectByIndex(index);
    EXPECT_EQ(list.SelectedIndex(), -1) << index;
  }
  list.SelectByIndex(2);
  EXPECT_EQ(list.SelectedOption(), 3);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.SelectedIndex(), 2);  // Clear leaves the selection as it is
}

}  // namespace
