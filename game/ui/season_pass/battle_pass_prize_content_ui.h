#pragma once
// What a season-pass prize cell shows of its prize: an amount of currency, or the icon of an item.
// Each kind is a template under "UI/BattlePass/ContentUIPrefabs/" named by the prize's settings.
#include "engine/core/component.h"
#include "engine/resources/action_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/data/parameters/battle_pass_settings.h"

namespace game {

class BattlePassPrizeContentUIBase : public engine::Component {
 public:
  virtual EBattlePassPrizeType PrizeContentType() const { return prizeContentType; }
  virtual void SetPrizeData(const BattlePassPrizeSettings& prize) = 0;
  virtual void Unlock() = 0;

  template <class V>
  void visit(V& v) {
    v("prizeContentType", prizeContentType);
  }

 private:
  EBattlePassPrizeType prizeContentType = EBattlePassPrizeType::Currency;
};

class BattlePassPrizeCurrencyContentUI : public BattlePassPrizeContentUIBase {
 public:
  void SetPrizeData(const BattlePassPrizeSettings& prize) override;
  void Unlock() override {}
  const std::string& AmountText() const;

  template <class V>
  void visit(V& v) {
    BattlePassPrizeContentUIBase::visit(v);
    v("amountTextField", amountTextField);
  }

 private:
  engine::Ref<engine::TextLabel> amountTextField;
};

class BattlePassPrizeCustomizationContentUI : public BattlePassPrizeContentUIBase {
 public:
  void SetPrizeData(const BattlePassPrizeSettings& prize) override;
  void Unlock() override { UnlockEvent.Invoke(); }

  template <class V>
  void visit(V& v) {
    BattlePassPrizeContentUIBase::visit(v);
    v("prizeIcon", prizeIcon);
    v("UnlockEvent", UnlockEvent);
  }

 private:
  engine::Ref<engine::Image> prizeIcon;
  engine::ActionList UnlockEvent;
};

}  // namespace game
