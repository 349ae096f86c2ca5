/*
 * Checks lookups in a table that ties enum values to names and optional attributes. Values that
 * are no member give an empty name and no attribute.
 */
#include <gtest/gtest.h>

#include "framework/utils/enum_table.h"

namespace {

// The values leave a gap before 4, so a value cannot serve as a position in the table: Neon is its
// third entry.
enum class Item { Tire = 0, Skin = 1, Neon = 4 };
struct Localized {
  const char* key;
};
struct Hidden {};

}  // namespace

// A specialization has to stand in a namespace that encloses the template, so the anonymous
// namespace is closed before it and reopened after it.
template <>
struct framework::EnumTable<Item> {
  static constexpr EnumMember<Item, Localized, Hidden> members[] = {
      {Item::Tire, "Tire", Localized{"item_tire"}},
      {Item::Skin, "Skin"},
      {Item::Neon, "Neon", Hidden{}, Localized{"item_neon"}},
  };
};

namespace {

TEST(EnumTable, AttributesAndNamesOfMembersOnly) {
  const struct {
    Item value;
    const char* name;
    const char* key;  // null: no Localized attribute
    bool hidden;
  } cases[] = {{Item::Tire, "Tire", "item_tire", false},
               {Item::Skin, "Skin", nullptr, false},
               {Item::Neon, "Neon", "item_neon", true},
               {static_cast<Item>(5), "", nullptr, false},  // a combination or out-of-range number
               {static_cast<Item>(-1), "", nullptr, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(framework::EnumMemberName(c.value), c.name);
    const Localized* localized = framework::GetAttributeFromEnumValue<Localized>(c.value);
    if (c.key == nullptr) {
      EXPECT_EQ(localized, nullptr);
    } else {
      ASSERT_NE(localized, nullptr);
      EXPECT_STREQ(localized->key, c.key);
    }
    EXPECT_EQ(framework::HaveAttribute<Hidden>(c.value), c.hidden);
  }
  // The same lookup must also work at compile time, which needs the constexpr table.
  static_assert(framework::HaveAttribute<Hidden>(Item::Neon));
}

}  // namespace
