#pragma once
// The player's saved progress, one JSON text under "PlayerProfile". The only owner of both
// currencies and of season-pass experience: every change goes through the operations below, which
// announce it, save at once and announce the new balance. Reached through The::PlayerProfile().
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/profile/car_upgrade_game_data.h"
#include "game/data/profile/progress_records.h"
#include "game/data/profile/unlock_priority_overrides_data.h"
#include "game/data/profile/unlocked_item_data.h"
#include "game/data/saves/saved_text.h"
#include "game/data/types/currency_sources.h"
#include "game/data/types/tutorial_type.h"

namespace game {

class PlayerProfile {
 public:
  static constexpr const char* kSaveKey = "PlayerProfile";
  static constexpr int kActualDataVersion = 300;

  // Loads Current once: the saved text, else its last good backup, else a new profile (not saved
  // until the first change). When the store cannot be read the profile plays on in memory and
  // saves are held back until it can (see SavedRecordLoad).
  static SavedRecordLoad Load();
  // The loaded profile; null before Load.
  static PlayerProfile* Current() { return s_Current.get(); }
  // Makes `profile` current, with its missing parts filled as at load.
  static void Set(std::unique_ptr<PlayerProfile> profile);

  // Writes the whole record; true when the store committed it. While the store could not be read
  // since start-up nothing is written: each Save tries the store again, and once it can be read
  // its saved progress replaces this record (and Save returns false).
  bool Save();

  bool AddCurrency(int amount, ECurrencyIncomeSource source);
  bool SpendCurrency(int amount, ECurrencyOutcomeSource source);
  bool AddPremiumCurrency(int amount, EPremiumCurrencyIncomeSource source);
  bool SpendPremiumCurrency(int amount, EPremiumCurrencyOutcomeSource source);
  bool AddBattlePassExperience(int amount, EBattlePassExpIncomeSource source);

  void OnLevelStart(int) {}
  void OnLevelCompleted(int levelIndex);

  bool IsTutorialCompleted(ETutorialType type) const;
  void OnTutorialShowed(ETutorialType type);

  template <typename... Args>
  static void Log(std::string_view format, const Args&... args) {
    engine::Log::Info(engine::Format(format, args...));
  }

  UnlockedItemData& CarDatas() { return carDatas; }
  UnlockedItemData& CarTireDatas() { return carTireDatas; }
  UnlockedItemData& CarSkinDatas() { return carSkinDatas; }
  UnlockedItemData& CarNeonDatas() { return carNeonDatas; }
  game::UnlockableItemsUnlockPriorityOverridesData& UnlockableItemsUnlockPriorityOverridesData() {
    return unlockableItemsUnlockPriorityOverridesData;
  }
  CarUpgradeGameData& CarUpgradeData() { return carUpgradeData; }
  ProgressUnlockGameData& UnlockProgress() { return unlockProgress; }
  ChestUnlockGameData& UnlockChest() { return unlockChest; }
  BossGameData& BossData() { return bossData; }
  BattlePassGameData& BattlePassData() { return battlePassData; }

  int SelectedCarID() const { return carDatas.SelectedId(); }
  bool IsAnyNotViewedItemInShop() const;

  int CurrentLevelIndex() const { return m_CurrentLevelIndex; }
  void SetCurrentLevelIndex(int index) { m_CurrentLevelIndex = index; }
  int CompletedLevelsCount() const { return m_PlayedLevelsCount; }
  int CurrencyAmount() const { return m_CurrencyAmount; }
  int PremiumCurrencyAmount() const { return m_PremiumCurrencyAmount; }
  const std::vector<ETutorialType>& CompletedTutorials() const { return completedTutorials; }
  int SavedDataVersion() const { return savedDataVersion; }

  template <class V>
  void visit(V& v) {
    v("carDatas", carDatas);
    v("carTireDatas", carTireDatas);
    v("carSkinDatas", carSkinDatas);
    v("carNeonDatas", carNeonDatas);
    v("unlockableItemsUnlockPriorityOverridesData", unlockableItemsUnlockPriorityOverridesData);
    v("carUpgradeData", carUpgradeData);
    v("unlockProgress", unlockProgress);
    v("unlockChest", unlockChest);
    v("bossData", bossData);
    v("battlePassData", battlePassData);
    v("m_CurrentLevelIndex", m_CurrentLevelIndex);
    v("m_PlayedLevelsCount", m_PlayedLevelsCount);
    v("m_CurrencyAmount", m_CurrencyAmount);
    v("m_PremiumCurrencyAmount", m_PremiumCurrencyAmount);
    v("completedTutorials", completedTutorials);
    v("savedDataVersion", savedDataVersion);
  }

 private:
  friend class DataVersionPatch;

  // Version patch and priority repair, as after every load.
  void EnsureData();
  // Fills this new profile from a saved object (null: stays new).
  void ReadSaved(const engine::Json& saved);
  static void SetCurrent(std::unique_ptr<PlayerProfile> profile);

  UnlockedItemData carDatas;
  UnlockedItemData carTireDatas;
  UnlockedItemData carSkinDatas;
  UnlockedItemData carNeonDatas;
  game::UnlockableItemsUnlockPriorityOverridesData unlockableItemsUnlockPriorityOverridesData;
  CarUpgradeGameData carUpgradeData;
  ProgressUnlockGameData unlockProgress;
  ChestUnlockGameData unlockChest;
  BossGameData bossData;
  BattlePassGameData battlePassData;
  int m_CurrentLevelIndex = 0;
  int m_PlayedLevelsCount = 0;
  int m_CurrencyAmount = 0;
  int m_PremiumCurrencyAmount = 0;
  std::vector<ETutorialType> completedTutorials;
  int savedDataVersion = kActualDataVersion;

  static inline std::unique_ptr<PlayerProfile> s_Current;
  static inline SavedTextSlot s_Slot{kSaveKey};
};

}  // namespace game
