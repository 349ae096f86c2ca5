/*
 * Fills one panel for either kind of chest reward: the reward's type picks which of two groups
 * shows, and only that group's widgets are written.
 */
#include "game/ui/rewards/chest_reward_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/ui/widgets/item_icon.h"

namespace game {

void ChestRewardPanel::ShowReward(const ChestReward& reward) {
  gameObject().SetActive(true);
  // Whatever is not an Item counts as money, so a new reward type would show its CurrencyAmount
  // here.
  const bool item = reward.Type == EChestRewardType::Item;
  if (moneyRewardObj) moneyRewardObj->gameObject().SetActive(!item);
  if (itemRewardObj) itemRewardObj->gameObject().SetActive(item);
  if (item) {
    if (itemImg) ShowItemIcon(*itemImg, reward.ItemType, reward.ItemID);
    if (itemTxt) itemTxt->SetText(UnlockItemTypeExtensions::GetItemName(reward.ItemType, reward.ItemID));
  } else if (moneyTxt) {
    moneyTxt->SetText(std::to_string(reward.CurrencyAmount));
  }
}

void ChestRewardPanel::Hide() { gameObject().SetActive(false); }

}  // namespace game
