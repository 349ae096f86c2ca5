/*
 * Holds two separate enumerations, each with a name table that pairs its values with text. The
 * numbers are written out, so a member can be added without shifting the existing ones.
 */
#pragma once
// How a catalogue item is obtained, and how an item the player received was paid for.
#include "framework/utils/enum_table.h"

namespace game {

// Unavailable sits at 100, which leaves 5 to 99 free for further sources.
enum class UnlockSource { Shop = 0, Progress = 1, Chest = 2, CarsOfferScreen = 3, BattlePass = 4, Unavailable = 100 };

// Starts at 1, so a zeroed value matches no member. BattlePass is 5 here but 4 in UnlockSource, so
// don't cast one enumeration into the other.
enum class EItemUnlockCurrencySource { Free = 1, Ads = 2, SofCurrency = 3, HardCurrency = 4, BattlePass = 5 };

}  // namespace game

template <>
struct framework::EnumTable<game::UnlockSource> {
  static constexpr EnumMember<game::UnlockSource> members[] = {
      {game::UnlockSource::Shop, "Shop"},
      {game::UnlockSource::Progress, "Progress"},
      {game::UnlockSource::Chest, "Chest"},
      {game::UnlockSource::CarsOfferScreen, "CarsOfferScreen"},
      {game::UnlockSource::BattlePass, "BattlePass"},
      {game::UnlockSource::Unavailable, "Unavailable"},
  };
};

template <>
struct framework::EnumTable<game::EItemUnlockCurrencySource> {
  static constexpr EnumMember<game::EItemUnlockCurrencySource> members[] = {
      {game::EItemUnlockCurrencySource::Free, "Free"},
      {game::EItemUnlockCurrencySource::Ads, "Ads"},
      {game::EItemUnlockCurrencySource::SofCurrency, "SofCurrency"},
      {game::EItemUnlockCurrencySource::HardCurrency, "HardCurrency"},
      {game::EItemUnlockCurrencySource::BattlePass, "BattlePass"},
  };
};
