/*
 * Groups the reward, chest, boss and season pass settings in a nested Data record, so that an
 * import can swap them as a unit. The visit methods name the fields for storage, and the enum
 * tables at the end give the enumerators their text names. InstanceData() is the shortcut to the
 * live record, which ExportToJson and ImportFromJson also work on.
 */
#pragma once
// Rewards, unlock lists, chests, bosses and the season pass
// (resource "Parameters/RewardsAndProgressionParameters", retuned remotely by
// "rewards_and_progression").
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/enum_table.h"
#include "game/data/parameters/battle_pass_settings.h"
#include "game/data/parameters/boss.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

struct ProgressReward {
  EUnlockableItemType ItemType = EUnlockableItemType::Skin;
  // An entry without a stored ItemID reads -1, not 0.
  int ItemID = -1;

  template <class V>
  void visit(V& v) {
    v("ItemType", ItemType);
    v("ItemID", ItemID);
  }
};

enum class EChestRewardType { Item = 0, Currency = 1 };

// All four fields are visited whatever Type says, so a Currency entry still carries ItemType Skin
// and ItemID -1 unless other values were stored. Check Type before using the rest.
struct ChestReward {
  EChestRewardType Type = EChestRewardType::Item;
  EUnlockableItemType ItemType = EUnlockableItemType::Skin;
  int ItemID = -1;
  int CurrencyAmount = 100;

  template <class V>
  void visit(V& v) {
    v("Type", Type);
    v("ItemType", ItemType);
    v("ItemID", ItemID);
    v("CurrencyAmount", CurrencyAmount);
  }
};

enum class EBossFailMode { WithReward = 0, NoReward = 1 };

class RewardsAndProgressionGameParameters {
 public:
  static constexpr const char* kResourcePath = "Parameters/RewardsAndProgressionParameters";
  static constexpr const char* kRemoteKey = "rewards_and_progression";

  // These initialisers, not the shipped values, fill the fields an imported text omits. If the
  // asset shipped 500 for UpgradeRewardedCurrency, a text without that name sets it to 200.
  struct Data {
    bool ShowPremiumCurrency = true;
    bool CanUnlockInGarage = false;
    int UpgradeRewardedCurrency = 200;
    int ShopRewardedCurrency = 200;
    // With {300, 200, 100}, place 1 reads 300 and place 3 reads 100. A place past the end has no
    // entry, so test the size before indexing.
    std::vector<int> CurrencyRewardByPlayerPlace;  // index = place - 1
    float DefaultProgressUnlockStep = 0.5f;
    float ProgressFillDuration = 1.0f;
    std::vector<ProgressReward> ProgressRewards;
    int LevelsToShowFirstChest = 2;
    int ChestOpenLevelCount = 6;
    int ChestCurrencyReward = 50;
    std::vector<ChestReward> ChestRewards;
    int LevelsToActivateBossMechanic = 0;
    int MaxPlayerPlaceToGetBossCup = 100;
    bool BossStartByReward = false;
    EBossFailMode BossFailMode = EBossFailMode::WithReward;
    std::vector<BossSettings> Bosses;
    int PassXpRewardLevelFinish = 100;
    int PassXpRewardBossLevelFinish = 200;
    // Does not relax the import check: a text with false here still needs a first season with
    // stages.
    bool isBattlepassEnabled = true;
    std::vector<BattlePassSeasonSettings> BattlePassSeasons;

    template <class V>
    void visit(V& v) {
      v("ShowPremiumCurrency", ShowPremiumCurrency);
      v("CanUnlockInGarage", CanUnlockInGarage);
      v("UpgradeRewardedCurrency", UpgradeRewardedCurrency);
      v("ShopRewardedCurrency", ShopRewardedCurrency);
      v("CurrencyRewardByPlayerPlace", CurrencyRewardByPlayerPlace);
      v("DefaultProgressUnlockStep", DefaultProgressUnlockStep);
      v("ProgressFillDuration", ProgressFillDuration);
      v("ProgressRewards", ProgressRewards);
      v("LevelsToShowFirstChest", LevelsToShowFirstChest);
      v("ChestOpenLevelCount", ChestOpenLevelCount);
      v("ChestCurrencyReward", ChestCurrencyReward);
      v("ChestRewards", ChestRewards);
      v("LevelsToActivateBossMechanic", LevelsToActivateBossMechanic);
      v("MaxPlayerPlaceToGetBossCup", MaxPlayerPlaceToGetBossCup);
      v("BossStartByReward", BossStartByReward);
      v("BossFailMode", BossFailMode);
      v("Bosses", Bosses);
      v("PassXpRewardLevelFinish", PassXpRewardLevelFinish);
      v("PassXpRewardBossLevelFinish", PassXpRewardBossLevelFinish);
      v("isBattlepassEnabled", isBattlepassEnabled);
      v("BattlePassSeasons", BattlePassSeasons);
    }
  };

  static RewardsAndProgressionGameParameters& Instance();
  // The reference itself stays valid across an import, which moves new content into the same
  // object. References and iterators into its vectors do not, so fetch those again.
  static Data& InstanceData() { return Instance().data; }

  // Writes Data directly, without the "data" level that the outer visit adds, so the text has the
  // form ImportFromJson reads.
  std::string ExportToJson() const;
  // Replaces the record as a whole (missing fields take Data's defaults). A text that would leave
  // no place rewards, no bosses or no season with stages is refused: the race flow needs them.
  void ImportFromJson(std::string_view json);

  template <class V>
  void visit(V& v) {
    v("data", data);
  }

 private:
  Data data;
};

}  // namespace game

// A new enumerator needs a row here to have a text name.
template <>
struct framework::EnumTable<game::EChestRewardType> {
  static constexpr EnumMember<game::EChestRewardType> members[] = {{game::EChestRewardType::Item, "Item"},
                                                                  {game::EChestRewardType::Currency, "Currency"}};
};

template <>
struct framework::EnumTable<game::EBossFailMode> {
  static constexpr EnumMember<game::EBossFailMode> members[] = {{game::EBossFailMode::WithReward, "WithReward"},
                                                               {game::EBossFailMode::NoReward, "NoReward"}};
};
