/*
 * Fills the content view of a prize cell from the prize settings: a currency view writes the
 * amount as text, and a customization view looks up the item's icon and sets its sprite.
 */
#include "game/ui/season_pass/battle_pass_prize_content_ui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "framework/utils/enum_table.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/ui/widgets/item_icon.h"

namespace game {

void BattlePassPrizeCurrencyContentUI::SetPrizeData(const BattlePassPrizeSettings& prize) {
  if (amountTextField) amountTextField->SetText(std::to_string(prize.CurrencyAmount));
}

const std::string& BattlePassPrizeCurrencyContentUI::AmountText() const {
  // Static because the method returns a reference, which must stay valid when there is no label to
  // read from.
  static const std::string kNone;
  return amountTextField ? amountTextField->text() : kNone;
}

void BattlePassPrizeCustomizationContentUI::SetPrizeData(const BattlePassPrizeSettings& prize) {
  if (!prizeIcon) return;
  // A type value that is not a member of the enum is logged and shown with the general fallback
  // icon, before it can reach the icon lookup.
  if (framework::FindEnumMember(prize.CustomizationType) == nullptr) {
    engine::Log::Error(engine::Format("[Season Pass] Prize of unknown item type {0}", static_cast<int>(prize.CustomizationType)));
    prizeIcon->SetSprite(ItemIconSprite("", kItemIconFallback));
    return;
  }
  engine::Color tint;  // the prize shows the icon untinted
  const std::string icon = UnlockItemTypeExtensions::GetItemIcon(prize.CustomizationType, prize.CustomizationItemId, tint);
  // The fallback depends on the type: cars have their own, other items share the general one.
  prizeIcon->SetSprite(ItemIconSprite(icon, prize.CustomizationType == EUnlockableItemType::Car ? kCarIconFallback : kItemIconFallback));
}

}  // namespace game
