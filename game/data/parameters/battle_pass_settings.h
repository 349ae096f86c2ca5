#pragma once
// Season-pass seasons (list `BattlePassSeasons` of the rewards record): stages reached by
// experience, each with a free and a premium prize.
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/template.h"
#include "framework/utils/enum_table.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

enum class EBattlePassPrizeType { Currency = 0, PremiumCurrency = 1, Customization = 2 };

class BattlePassPrizeSettings {
 public:
  static constexpr const char* kPrizeContentFolder = "UI/BattlePass/ContentUIPrefabs/";

  EBattlePassPrizeType Type = EBattlePassPrizeType::Currency;
  int CurrencyAmount = 100;
  EUnlockableItemType CustomizationType = EUnlockableItemType::Neon;
  int CustomizationItemId = 0;
  std::string PrizeContentPrefabName;

  // The prize's content template for the season-pass screen, loaded once and cached; null when
  // missing or when the name is not a safe resource path (refused and logged by the store).
  std::shared_ptr<const engine::Template> PrizeContentPrefab() const;

  template <class V>
  void visit(V& v) {
    v("Type", Type);
    v("CurrencyAmount", CurrencyAmount);
    v("CustomizationType", CustomizationType);
    v("CustomizationItemId", CustomizationItemId);
    v("PrizeContentPrefabName", PrizeContentPrefabName);
  }

 private:
  mutable std::shared_ptr<const engine::Template> prizeContentPrefab;
};

class BattlePassStageSettings {
 public:
  int Exp = 0;
  int Cost = 0;
  BattlePassPrizeSettings Premium;
  BattlePassPrizeSettings Free;

  template <class V>
  void visit(V& v) {
    v("Exp", Exp);
    v("Cost", Cost);
    v("Premium", Premium);
    v("Free", Free);
    v("showStageInPopup", showStageInPopup);
  }

 private:
  bool showStageInPopup = false;  // part of the stored format only
};

struct BattlePassSeasonSettings {
  std::vector<BattlePassStageSettings> Stages;

  template <class V>
  void visit(V& v) {
    v("Stages", Stages);
  }
};

}  // namespace game

template <>
struct framework::EnumTable<game::EBattlePassPrizeType> {
  using E = game::EBattlePassPrizeType;
  static constexpr EnumMember<E> members[] = {
      {E::Currency, "Currency"}, {E::PremiumCurrency, "PremiumCurrency"}, {E::Customization, "Customization"}};
};
