/*
 * Defines the tags that say why currency or season-pass experience changed, with a name table for
 * each tag type. Income and spending have separate enums, as do ordinary and premium currency, so
 * the compiler rejects a tag of the wrong kind. The EnumTable specialisations give each value its
 * text, and an enum and its table have to be changed together.
 */
#pragma once
// Where currency and season-pass experience come from and go to; passed with every change and
// reported to analytics by member name.
#include "framework/utils/enum_table.h"

namespace game {

enum class ECurrencyIncomeSource {
  // Zero is Undefined in all five enums, so a value-initialised source reads as not set rather
  // than as a real one.
  Undefined = 0,
  LevelCompletion = 1,
  BossLevelWin = 2,
  LevelCompletionRewardedAdBonus = 3,
  UpgradeScreenRewarded = 4,
  Chest = 5,
  ShopScreenRewarded = 6,
  IAP = 7,
  BattlePass = 8,
};

// Numbers are written out, so a new member can be placed anywhere without shifting the others.
enum class ECurrencyOutcomeSource {
  Undefined = 0,
  CarUpgrade = 1,
  CarUnlock = 2,
  TireUnlock = 3,
  SkinUnlock = 4,
  NeonUnlock = 5,
  GarageRandomItemUnlock = 6,
  StorePurchase = 7,
};

// Numbers don't carry over between the enums: IAP is 1 here but 7 in ECurrencyIncomeSource, and
// BattlePass is 4 here but 8 there. Convert by member, not by casting.
enum class EPremiumCurrencyIncomeSource { Undefined = 0, IAP = 1, BossLevelWin = 2, LevelCompletionRewardedAdBonus = 3, BattlePass = 4 };

// StorePurchase is 4 here and 7 in ECurrencyOutcomeSource, while CarUpgrade happens to be 1 in
// both.
enum class EPremiumCurrencyOutcomeSource { Undefined = 0, CarUpgrade = 1, BattlePassStagePurchase = 2, CarPurchase = 3, StorePurchase = 4 };

// The member is LevelComplete here but LevelCompletion for currency, so the two have different
// names in reports.
enum class EBattlePassExpIncomeSource { Undefined = 0, LevelComplete = 1, PassStagePurchase = 2 };

}  // namespace game

// The specialisation stands outside namespace game because the template belongs to framework.
template <>
struct framework::EnumTable<game::ECurrencyIncomeSource> {
  using E = game::ECurrencyIncomeSource;
  // The array takes its size from its rows, so a member left out here still compiles but has no
  // name in the table.
  static constexpr EnumMember<E> members[] = {
      {E::Undefined, "Undefined"},
      {E::LevelCompletion, "LevelCompletion"},
      {E::BossLevelWin, "BossLevelWin"},
      {E::LevelCompletionRewardedAdBonus, "LevelCompletionRewardedAdBonus"},
      {E::UpgradeScreenRewarded, "UpgradeScreenRewarded"},
      {E::Chest, "Chest"},
      {E::ShopScreenRewarded, "ShopScreenRewarded"},
      {E::IAP, "IAP"},
      {E::BattlePass, "BattlePass"},
  };
};

template <>
struct framework::EnumTable<game::ECurrencyOutcomeSource> {
  using E = game::ECurrencyOutcomeSource;
  static constexpr EnumMember<E> members[] = {
      {E::Undefined, "Undefined"},
      {E::CarUpgrade, "CarUpgrade"},
      {E::CarUnlock, "CarUnlock"},
      {E::TireUnlock, "TireUnlock"},
      {E::SkinUnlock, "SkinUnlock"},
      {E::NeonUnlock, "NeonUnlock"},
      {E::GarageRandomItemUnlock, "GarageRandomItemUnlock"},
      {E::StorePurchase, "StorePurchase"},
  };
};

template <>
struct framework::EnumTable<game::EPremiumCurrencyIncomeSource> {
  using E = game::EPremiumCurrencyIncomeSource;
  // Names shared with the ordinary currency table are spelled the same, so the text alone doesn't
  // tell which currency was meant.
  static constexpr EnumMember<E> members[] = {
      {E::Undefined, "Undefined"},
      {E::IAP, "IAP"},
      {E::BossLevelWin, "BossLevelWin"},
      {E::LevelCompletionRewardedAdBonus, "LevelCompletionRewardedAdBonus"},
      {E::BattlePass, "BattlePass"},
  };
};

template <>
struct framework::EnumTable<game::EPremiumCurrencyOutcomeSource> {
  using E = game::EPremiumCurrencyOutcomeSource;
  static constexpr EnumMember<E> members[] = {
      {E::Undefined, "Undefined"},
      {E::CarUpgrade, "CarUpgrade"},
      {E::BattlePassStagePurchase, "BattlePassStagePurchase"},
      {E::CarPurchase, "CarPurchase"},
      {E::StorePurchase, "StorePurchase"},
  };
};

template <>
struct framework::EnumTable<game::EBattlePassExpIncomeSource> {
  using E = game::EBattlePassExpIncomeSource;
  // Renaming a string changes what analytics receives, even when the enum member keeps its number.
  static constexpr EnumMember<E> members[] = {
      {E::Undefined, "Undefined"},
      {E::LevelComplete, "LevelComplete"},
      {E::PassStagePurchase, "PassStagePurchase"},
  };
};
