#pragma once
// Names and attached attributes of an enumeration's members, as one small table per enumeration:
//   template <> struct EnumTable<EUpdateLayer> {
//     static constexpr EnumMember<EUpdateLayer, UpdateLayerPropertiesAttribute> members[] = {
//         {EUpdateLayer::Common, "Common"},
//         {EUpdateLayer::Physics, "Physics", UpdateLayerPropertiesAttribute{EUpdateType::Physics}}, ...};
//   };
// A member lists each attribute it carries; a value that is no member has no name and no attributes.
#include <optional>
#include <string_view>
#include <tuple>

namespace framework {

template <typename E, typename... Attributes>
struct EnumMember {
  E value;
  std::string_view name;
  std::tuple<std::optional<Attributes>...> attributes;

  template <typename... Given>
  constexpr EnumMember(E value_, std::string_view name_, Given... given) : value(value_), name(name_) {
    ((std::get<std::optional<Given>>(attributes) = given), ...);
  }
};

// Specialised per enumeration with a static `members` array (in declaration order).
template <typename E>
struct EnumTable;

// The table entry of `value`; null when the value is not a member.
template <typename E>
constexpr const auto* FindEnumMember(E value) {
  for (const auto& member : EnumTable<E>::members)
    if (member.value == value) return &member;
  return static_cast<decltype(&EnumTable<E>::members[0])>(nullptr);
}

// The member's name; empty for a value that is not a member.
template <typename E>
constexpr std::string_view EnumMemberName(E value) {
  const auto* member = FindEnumMember(value);
  return member != nullptr ? member->name : std::string_view{};
}

// The member's attribute of type A; null when the value is not a member or the member has none.
template <typename A, typename E>
constexpr const A* GetAttributeFromEnumValue(E value) {
  const auto* member = FindEnumMember(value);
  if (member == nullptr) return nullptr;
  const auto& attribute = std::get<std::optional<A>>(member->attributes);
  return attribute ? &*attribute : nullptr;
}

template <typename A, typename E>
constexpr bool HaveAttribute(E value) {
  return GetAttributeFromEnumValue<A>(value) != nullptr;
}

}  // namespace framework
