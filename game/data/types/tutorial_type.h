/*
 * Ties the one tutorial kind to a fixed number and to the name under which it is looked up.
 */
#pragma once
#include "framework/utils/enum_table.h"

namespace game {

enum class ETutorialType { SwipeToMoveTutorial = 0 };

}  // namespace game

template <>
struct framework::EnumTable<game::ETutorialType> {
  static constexpr EnumMember<game::ETutorialType> members[] = {
      {game::ETutorialType::SwipeToMoveTutorial, "SwipeToMoveTutorial"},
  };
};
