/*
 * Translates the payment source and the item type into the values that analytics reports.
 */
#include "game/progression/analytics/item_unlock_currency_source_extensions.h"

namespace game {

int ItemUnlockCurrencySourceExtensions::ToZunderType(EItemUnlockCurrencySource source) {
  switch (source) {
    case EItemUnlockCurrencySource::Ads:
    case EItemUnlockCurrencySource::SofCurrency:
    // The cast relies on these members having the SDK's own numbers, so renumbering the enum would
    // change the reports.
    case EItemUnlockCurrencySource::HardCurrency: return static_cast<int>(source);
    default: return static_cast<int>(EItemUnlockCurrencySource::Free);
  }
}

EItemCategory ItemCategoryOf(EUnlockableItemType type) {
  return type == EUnlockableItemType::Car ? EItemCategory::Car : EItemCategory::Customization;
}

}  // namespace game
