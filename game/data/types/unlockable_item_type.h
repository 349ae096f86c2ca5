/*
 * Numbers the item kinds, lists them for loops, and marks in the name table which ones are
 * cosmetic.
 */
#pragma once
// The four kinds of item the player can own. Tyres, skins and neons are cosmetic.
#include "framework/utils/enum_table.h"

namespace game {

enum class EUnlockableItemType { Car = 0, Tire = 1, Skin = 2, Neon = 3 };

// An empty tag: its presence on a member's row is the whole information.
struct CosmeticUnlockableTypeAttribute {};

inline constexpr EUnlockableItemType kUnlockableItemTypes[] = {EUnlockableItemType::Car, EUnlockableItemType::Tire,
                                                               EUnlockableItemType::Skin, EUnlockableItemType::Neon};

}  // namespace game

template <>
struct framework::EnumTable<game::EUnlockableItemType> {
  using Cosmetic = game::CosmeticUnlockableTypeAttribute;
  // Car carries no tag, so code that asks for the attribute can tell it from the others without
  // listing kinds by hand.
  static constexpr EnumMember<game::EUnlockableItemType, Cosmetic> members[] = {
      {game::EUnlockableItemType::Car, "Car"},
      {game::EUnlockableItemType::Tire, "Tire", Cosmetic{}},
      {game::EUnlockableItemType::Skin, "Skin", Cosmetic{}},
      {game::EUnlockableItemType::Neon, "Neon", Cosmetic{}},
  };
};
