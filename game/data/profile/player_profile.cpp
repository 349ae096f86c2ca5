/*
 * Keeps one profile current for the run and writes it back as a whole after each change of
 * balance, experience, level count or shown tutorials. Load and Set both pass through SetCurrent
 * and then EnsureData, so a profile is patched and its priority entries are complete before
 * callers use it. The currency and experience operations share one order: refuse, announce the old
 * balance, change, save, announce the new one. Save may replace this object's contents with the
 * stored progress, so a balance read before it can be out of date afterwards.
 */
#include "game/data/profile/player_profile.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/serialize/record.h"
#include "framework/utils/static_instances.h"
#include "game/data/profile/data_version_patch.h"
#include "game/data/saves/saved_text.h"
#include "game/data/the.h"
#include "game/progression/battle_pass_helper.h"

namespace game {

namespace {

// Balances never wrap: an addition past the largest int stops there.
int SaturatingAdd(int balance, int amount) {
  // Adding in 64 bits avoids signed int overflow, which is undefined: 2147483000 + 1000 gives
  // 2147484000 here and is cut to 2147483647. Only the upper end is limited, which is enough
  // because the callers pass positive amounts.
  const int64_t sum = static_cast<int64_t>(balance) + amount;
  return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

// Tells a saved but empty array from no array at all. Both leave the same empty vector after
// reading, yet ValidateOnLoad treats them differently, so the raw JSON has to be asked.
bool SavedTextHasPriorityArray(const engine::Json& json) {
  const auto data = json.find("unlockableItemsUnlockPriorityOverridesData");
  if (data == json.end() || !data->is_object()) return false;
  const auto array = data->find("unlockPriorityOverridesData");
  return array != data->end() && array->is_array();
}

}  // namespace

SavedRecordLoad PlayerProfile::Load() {
  if (s_Current) return {SavedRecordLoad::Source::AlreadyLoaded, s_Slot.storeReadable(), {}};
  const SavedText saved = s_Slot.Read();
  LogSavedRecordLoad(kSaveKey, saved.load);
  auto profile = std::make_unique<PlayerProfile>();
  profile->ReadSaved(saved.json);
  SetCurrent(std::move(profile));
  s_Current->EnsureData();
  return saved.load;
}

void PlayerProfile::ReadSaved(const engine::Json& saved) {
  if (!saved.is_object()) return;
  engine::FromJsonValue(saved, *this, kSaveKey);
  completedTutorials.clear();  // each tutorial shows once per run
  // This flag is not a visited field, so it must be set by hand, and before EnsureData runs the
  // validation that uses it.
  unlockableItemsUnlockPriorityOverridesData.SetArrayWasSaved(SavedTextHasPriorityArray(saved));
  for (UnlockedItemData* items : {&carDatas, &carTireDatas, &carSkinDatas, &carNeonDatas})
    if (items->RepairAfterLoad())
      engine::Log::Warning("PlayerProfile: item 1 is owned from the start; mended a saved item list that lost it");
}

void PlayerProfile::Set(std::unique_ptr<PlayerProfile> profile) {
  // A null profile is ignored and the present one stays, so Current() does not turn null through
  // this call.
  if (!profile) return;
  SetCurrent(std::move(profile));
  s_Current->EnsureData();
}

void PlayerProfile::SetCurrent(std::unique_ptr<PlayerProfile> profile) {
  // The cleanup is registered only when no profile is current, so replacing one does not register
  // it twice. It also renews the slot, which forgets whether the store could be read.
  if (!s_Current) framework::StaticInstances::OnCreated([] {
      s_Current.reset();
      s_Slot = SavedTextSlot(kSaveKey);
    });
  s_Current = std::move(profile);
}

void PlayerProfile::EnsureData() {
  // A new profile starts with the actual version and so skips the patch; a saved one with any
  // different number, lower or higher, goes through it.
  if (savedDataVersion == kActualDataVersion)
    Log("<b>Save Data Version ({0}) is actual, patching is not needed</b>", kActualDataVersion);
  else
    DataVersionPatch::Patch(*this, DataVersionPatch::CarsFromCatalogue());
  unlockableItemsUnlockPriorityOverridesData.ValidateOnLoad();
}

bool PlayerProfile::Save() {
  // The callback runs inside Write, and only when a store that was unreadable can be read again
  // and has a saved record. That record is built completely in a local profile and then moved over
  // this one, so pointers to the profile stay valid while its values change.
  return s_Slot.Write(engine::ToJson(*this), [this](const engine::Json& saved) {
    PlayerProfile stored;
    stored.ReadSaved(saved);
    // ReadSaved has just cleared the list, so without this copy the tutorials already shown would
    // appear again.
    stored.completedTutorials = completedTutorials;  // shown in this run already
    stored.EnsureData();
    *this = std::move(stored);
  });
}

// With a balance of 50 and an amount of 20, the first event carries 50 and 20 and the second
// carries 70. The result tells that the amount was accepted, not that the store committed it.
bool PlayerProfile::AddCurrency(int amount, ECurrencyIncomeSource source) {
  if (amount <= 0) return false;
  game::EventManager& events = The::EventManager();
  events.PlayerCurrencyIncoming.Invoke(m_CurrencyAmount, amount, source);
  m_CurrencyAmount = SaturatingAdd(m_CurrencyAmount, amount);
  Save();
  // The field is read again after Save: if the stored progress was adopted there, listeners get
  // that balance and not the sum made above.
  events.PlayerCurrencyAmountChanged.Invoke(m_CurrencyAmount);
  return true;
}

bool PlayerProfile::SpendCurrency(int amount, ECurrencyOutcomeSource source) {
  // Refused before any event is sent. Spending the exact balance is allowed and leaves 0, so the
  // subtraction below cannot go negative.
  if (amount <= 0 || m_CurrencyAmount < amount) return false;
  game::EventManager& events = The::EventManager();
  events.PlayerCurrencyOutcoming.Invoke(m_CurrencyAmount, amount, source);
  m_CurrencyAmount -= amount;
  Save();
  events.PlayerCurrencyAmountChanged.Invoke(m_CurrencyAmount);
  return true;
}

bool PlayerProfile::AddPremiumCurrency(int amount, EPremiumCurrencyIncomeSource source) {
  if (amount <= 0) return false;
  game::EventManager& events = The::EventManager();
  events.PremiumCurrencyIncoming.Invoke(m_PremiumCurrencyAmount, amount, source);
  m_PremiumCurrencyAmount = SaturatingAdd(m_PremiumCurrencyAmount, amount);
  Save();
  events.PlayerPremiumCurrencyAmountChanged.Invoke(m_PremiumCurrencyAmount);
  return true;
}

bool PlayerProfile::SpendPremiumCurrency(int amount, EPremiumCurrencyOutcomeSource source) {
  if (amount <= 0 || m_PremiumCurrencyAmount < amount) return false;
  game::EventManager& events = The::EventManager();
  events.PremiumCurrencyOutcoming.Invoke(m_PremiumCurrencyAmount, amount, source);
  m_PremiumCurrencyAmount -= amount;
  Save();
  events.PlayerPremiumCurrencyAmountChanged.Invoke(m_PremiumCurrencyAmount);
  return true;
}

bool PlayerProfile::AddBattlePassExperience(int amount, EBattlePassExpIncomeSource source) {
  if (amount <= 0 || !The::RewardsAndProgressionParameters().isBattlepassEnabled) return false;
  game::EventManager& events = The::EventManager();
  const int before = battlePassData.CurrentExperience;
  events.PassExperienceIncoming.Invoke(before, amount, source);
  // std::clamp needs its upper bound not below its lower one, hence the inner max with 0. With a
  // maximum of 500, 480 + 50 becomes 530 and is stored as 500, though the event above has
  // announced the full 50.
  battlePassData.CurrentExperience = std::clamp(SaturatingAdd(before, amount), 0, std::max(0, BattlePassHelper::MaxStageExperience()));
  Save();
  events.PassExperienceAmountChanged.Invoke(battlePassData.CurrentExperience);
  return true;
}

void PlayerProfile::OnLevelCompleted(int) {
  // Counts completions whatever the level, so finishing the same level twice adds two.
  m_PlayedLevelsCount = SaturatingAdd(m_PlayedLevelsCount, 1);
  Save();
}

bool PlayerProfile::IsTutorialCompleted(ETutorialType type) const {
  return std::find(completedTutorials.begin(), completedTutorials.end(), type) != completedTutorials.end();
}

void PlayerProfile::OnTutorialShowed(ETutorialType type) {
  // A repeated showing neither grows the list nor causes another save.
  if (IsTutorialCompleted(type)) return;
  completedTutorials.push_back(type);
  Save();
}

bool PlayerProfile::IsAnyNotViewedItemInShop() const {
  return carDatas.AnyRecievedButNotViewed() || carTireDatas.AnyRecievedButNotViewed() ||
         carSkinDatas.AnyRecievedButNotViewed() || carNeonDatas.AnyRecievedButNotViewed();
}

}  // namespace game
