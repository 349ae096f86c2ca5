#pragma once
// The season-pass rules. Experience thresholds of the first season's stages divide the pass; each
// stage has a free and a premium prize, each claimed once. Experience and claims live in the
// profile's battlePassData.
#include <chrono>
#include <vector>

#include "game/data/parameters/battle_pass_settings.h"
#include "game/data/types/unlock_source.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

class BattlePassHelper {
 public:
  enum class EBuyStageResult { Bought, NotEnoughCurrency, AtLastStage, PassSwitchedOff };

  // The first season's stages; empty when the rewards record has no season.
  static const std::vector<BattlePassStageSettings>& Stages();
  static int CurrentExperience();
  static int MaxStageIndex();
  static int MaxStageExperience();
  static int CalculateCurrentStageByExperience(int experience);
  static int CurrentStageIndex();
  static int NextStageIndex();
  static int CurrentStageExperience();
  static int NextStageExperience();
  static float CurrentProgress();
  static int UnlockNextStageCost();

  static bool IsFreePrizeClaimedAtStage(int stage);
  static bool IsPremiumPrizeClaimedAtStage(int stage);
  static int MinNotClaimedFreeStage();
  static int MinNotClaimedPremiumStage();
  // Claims once: records the stage, saves, then pays the prize. A stage that does not exist is
  // refused (logged).
  static void ClaimFreeAtStage(int stage);
  static void ClaimPremiumAtStage(int stage);
  static void ReceivePrize(const BattlePassPrizeSettings& prize);

  // Spends the next stage's cost in premium currency and adds the experience that reaches it.
  // At the last stage there is nothing to buy, and with the pass switched off no experience could be
  // added: both refused, nothing spent.
  static EBuyStageResult TryBuyNextStage();

  static bool IsAnyNotClaimedRewardAvailable() { return false; }
  static bool IsAnyNotClaimedFreeRewardAvailable() { return false; }
  static bool IsAnyNotClaimedPremiumRewardAvailable() { return false; }
  static bool IsSeasonActive() { return false; }
  static int CurrentSeasonIndex() { return 0; }
  static constexpr std::chrono::days SeasonDuration{30};


 private:
  static void Claim(std::vector<int>& claimed, int stage, bool premium);
};

}  // namespace game
