#pragma once
// The three upgradeable specs of a car, always taken in this order.
#include "framework/localization/localized_text.h"
#include "framework/utils/enum_table.h"

namespace game {

enum class Spec { Handling = 0, TopSpeed = 1, Acceleration = 2 };

inline constexpr Spec kSpecs[] = {Spec::Handling, Spec::TopSpeed, Spec::Acceleration};

}  // namespace game

template <>
struct framework::EnumTable<game::Spec> {
  using Text = framework::LocalizedTextAttribute;
  static constexpr EnumMember<game::Spec, Text> members[] = {
      {game::Spec::Handling, "Handling", Text{"handling", "Handling"}},
      {game::Spec::TopSpeed, "TopSpeed", Text{"top_speed", "Top Speed"}},
      {game::Spec::Acceleration, "Acceleration", Text{"acceleration", "Acceleration"}},
  };
};
