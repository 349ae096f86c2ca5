#pragma once
// How capable the device is, from its memory size; picks the per-tier parameters.
#include "framework/utils/enum_table.h"

namespace game {

enum class EDeviceTier { Low = 0, Mid = 1, High = 2 };

}  // namespace game

template <>
struct framework::EnumTable<game::EDeviceTier> {
  static constexpr EnumMember<game::EDeviceTier> members[] = {
      {game::EDeviceTier::Low, "Low"},
      {game::EDeviceTier::Mid, "Mid"},
      {game::EDeviceTier::High, "High"},
  };
};
