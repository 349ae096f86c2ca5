/*
 * Derives the season pass's stage and progress from the saved experience and the first configured
 * season, pays stage prizes and sells the next stage. The current stage is never stored: it is
 * worked out from the experience on each call, so buying a stage means adding the missing
 * experience. Claimed prizes are kept as lists of stage indices in the player's profile, one for
 * free and one for premium.
 */
#include "game/progression/battle_pass_helper.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "game/progression/unlock_common_helper.h"

namespace game {

namespace {


// A reference into the profile, so what Claim adds to a list lands in the saved data.
BattlePassGameData& Saved() { return The::PlayerProfile()->BattlePassData(); }

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

int StageExp(int stage) {
  const auto& stages = BattlePassHelper::Stages();
  // Also covers the index -1 that MaxStageIndex gives for a pass without stages.
  if (stage < 0 || stage >= static_cast<int>(stages.size())) return 0;
  return stages[static_cast<size_t>(stage)].Exp;
}

int MinNotClaimed(const std::vector<int>& claimed) {
  const int last = BattlePassHelper::MaxStageIndex();
  // The last stage is not tested but returned as the fallback. With four stages, claims of 0 and 1
  // give 2; claims of 0 to 2 give 3, and so do claims of all four.
  for (int stage = 0; stage < last; ++stage)
    if (!Contains(claimed, stage)) return stage;
  return std::max(0, last);
}

}  // namespace

const std::vector<BattlePassStageSettings>& BattlePassHelper::Stages() {
  // Static because the method returns a reference, which must outlive the call.
  static const std::vector<BattlePassStageSettings> kNone;
  const auto& seasons = The::RewardsAndProgressionParameters().BattlePassSeasons;
  return seasons.empty() ? kNone : seasons.front().Stages;
}

int BattlePassHelper::CurrentExperience() { return Saved().CurrentExperience; }
int BattlePassHelper::MaxStageIndex() { return static_cast<int>(Stages().size()) - 1; }
int BattlePassHelper::MaxStageExperience() { return StageExp(MaxStageIndex()); }

int BattlePassHelper::CalculateCurrentStageByExperience(int experience) {
  const int last = MaxStageIndex();
  if (last < 0) return 0;
  if (experience >= StageExp(last)) return last;
  // Thresholds are total experience and must rise with the index; searching from the top finds the
  // highest one reached. With 0, 100 and 250, an experience of 180 gives stage 1.
  for (int stage = last; stage >= 0; --stage)
    if (StageExp(stage) <= experience) return stage;
  return 0;
}

int BattlePassHelper::CurrentStageIndex() { return CalculateCurrentStageByExperience(CurrentExperience()); }

int BattlePassHelper::NextStageIndex() {
  const int current = CurrentStageIndex();
  // Stays on the last stage once that is reached, and gives 0 for a pass without stages.
  return current >= MaxStageIndex() ? std::max(0, MaxStageIndex()) : current + 1;
}

int BattlePassHelper::CurrentStageExperience() { return StageExp(CurrentStageIndex()); }
int BattlePassHelper::NextStageExperience() { return StageExp(NextStageIndex()); }

float BattlePassHelper::CurrentProgress() {
  const int current = CurrentStageExperience();
  const int next = NextStageExperience();
  // Equal thresholds occur on the last stage, where next and current are the same; the bar is then
  // full and the division by zero avoided.
  if (current == next) return 1.0f;
  // With thresholds 100 and 250, an experience of 180 gives 80 / 150, about 0.53. The clamp turns
  // an experience below the first threshold into 0.
  const float progress = static_cast<float>(CurrentExperience() - current) / static_cast<float>(next - current);
  return std::clamp(progress, 0.0f, 1.0f);
}

int BattlePassHelper::UnlockNextStageCost() {
  const int next = NextStageIndex();
  // The 0 is for a pass without stages. On the last stage this gives that stage's own cost, so
  // TryBuyNextStage rules that case out first.
  return next <= MaxStageIndex() ? Stages()[static_cast<size_t>(next)].Cost : 0;
}

bool BattlePassHelper::IsFreePrizeClaimedAtStage(int stage) { return Contains(Saved().ClaimedFreeStages, stage); }
bool BattlePassHelper::IsPremiumPrizeClaimedAtStage(int stage) { return Contains(Saved().ClaimedPremiumStages, stage); }
int BattlePassHelper::MinNotClaimedFreeStage() { return MinNotClaimed(Saved().ClaimedFreeStages); }
int BattlePassHelper::MinNotClaimedPremiumStage() { return MinNotClaimed(Saved().ClaimedPremiumStages); }

void BattlePassHelper::ClaimFreeAtStage(int stage) { Claim(Saved().ClaimedFreeStages, stage, false); }
void BattlePassHelper::ClaimPremiumAtStage(int stage) { Claim(Saved().ClaimedPremiumStages, stage, true); }

void BattlePassHelper::Claim(std::vector<int>& claimed, int stage, bool premium) {
  // A repeated claim ends here silently and pays nothing. Whether the stage has been reached is
  // not checked, so that is up to the caller.
  if (Contains(claimed, stage)) return;
  if (stage < 0 || stage > MaxStageIndex()) {
    engine::Log::Error(engine::Format("Season pass stage {0} does not exist; nothing claimed", stage));
    return;
  }
  // Recorded and saved before the prize is given, so a break between the two cannot lead to paying
  // it twice.
  claimed.push_back(stage);
  The::PlayerProfile()->Save();
  const BattlePassStageSettings& settings = Stages()[static_cast<size_t>(stage)];
  ReceivePrize(premium ? settings.Premium : settings.Free);
}

void BattlePassHelper::ReceivePrize(const BattlePassPrizeSettings& prize) {
  PlayerProfile& profile = *The::PlayerProfile();
  switch (prize.Type) {
    case EBattlePassPrizeType::Currency:
      profile.AddCurrency(prize.CurrencyAmount, ECurrencyIncomeSource::BattlePass);
      return;
    case EBattlePassPrizeType::PremiumCurrency:
      profile.AddPremiumCurrency(prize.CurrencyAmount, EPremiumCurrencyIncomeSource::BattlePass);
      return;
    case EBattlePassPrizeType::Customization:
      UnlockCommonHelper::UnlockItem(prize.CustomizationType, prize.CustomizationItemId, UnlockSource::BattlePass,
                                     EItemUnlockCurrencySource::BattlePass);
      return;
  }
  // Reached only by a type outside the cases above, as each of them returns.
  throw std::out_of_range("prize.Type");
}

BattlePassHelper::EBuyStageResult BattlePassHelper::TryBuyNextStage() {
  if (!The::RewardsAndProgressionParameters().isBattlepassEnabled) return EBuyStageResult::PassSwitchedOff;
  // Only the missing part is added: at 180 with the next threshold at 250 that is 70. The price is
  // the stage's full cost however little is missing.
  const int experience = NextStageExperience() - CurrentExperience();
  if (CurrentStageIndex() >= MaxStageIndex() || experience <= 0) return EBuyStageResult::AtLastStage;
  PlayerProfile& profile = *The::PlayerProfile();
  // Payment comes after all the other checks and before the experience, so a refused payment
  // changes no progress.
  if (!profile.SpendPremiumCurrency(UnlockNextStageCost(), EPremiumCurrencyOutcomeSource::BattlePassStagePurchase))
    return EBuyStageResult::NotEnoughCurrency;
  profile.AddBattlePassExperience(experience, EBattlePassExpIncomeSource::PassStagePurchase);
  return EBuyStageResult::Bought;
}

}  // namespace game
