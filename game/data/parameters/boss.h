/*
 * Defines the boss identities, the reward record for one boss and the text names of the
 * identities. BossSettings carries its boss in Type, so a list entry is identified by that field
 * and not by its position.
 */
#pragma once
// The eight bosses and what beating one pays (list `Bosses` of the rewards record).
#include "framework/utils/enum_table.h"

namespace game {

// The numbers are written out so that reordering the names does not change a boss's value.
enum class EBoss { ElDiablo = 0, Chen = 1, Manuel = 2, Marcus = 3, Pepe = 4, MinJun = 5, LilSian = 6, Furiosa = 7 };

struct BossSettings {
  // These initial values also describe an entry nobody filled in: ElDiablo, 3 cups, 1000 currency
  // and 10 premium currency.
  EBoss Type = EBoss::ElDiablo;
  int CupCount = 3;
  int CurrencyReward = 1000;
  int PremiumCurrencyReward = 10;

  template <class V>
  void visit(V& v) {
    v("Type", Type);
    v("CupCount", CupCount);
    v("CurrencyReward", CurrencyReward);
    v("PremiumCurrencyReward", PremiumCurrencyReward);
  }
};

}  // namespace game

// Must stand outside namespace game, because it specializes a framework template. A boss added to
// the enum needs a row here to have a name.
template <>
struct framework::EnumTable<game::EBoss> {
  using E = game::EBoss;
  static constexpr EnumMember<E> members[] = {
      {E::ElDiablo, "ElDiablo"}, {E::Chen, "Chen"},     {E::Manuel, "Manuel"},   {E::Marcus, "Marcus"},
      {E::Pepe, "Pepe"},         {E::MinJun, "MinJun"}, {E::LilSian, "LilSian"}, {E::Furiosa, "Furiosa"},
  };
};
