// The windows after a race, each handing on through its record's callbacks:
//   common race: level completed, progress unlock, chest, upgrade, car offer, boss unlock;
//   boss won: boss won, boss ladder, upgrade, car offer, boss unlock;
//   boss lost: boss failed, upgrade, car offer, boss unlock;
// then the transition. A step without content is skipped.
#include <memory>
#include <optional>
#include <vector>

#include "game/data/the.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/level/level.h"
#include "game/flow/level/level_changer.h"
#include "game/flow/level/level_setup_utility.h"
#include "game/progression/unlock_chest_helper.h"
#include "game/progression/unlock_common_helper.h"
#include "game/progression/unlock_progress_helper.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/ui/boss_level_completed_ui_parameters.h"
#include "game/ui/boss_level_failed_ui_no_reward_parameters.h"
#include "game/ui/boss_level_failed_ui_parameters.h"
#include "game/ui/boss_map_screen_ui_parameters.h"
#include "game/ui/boss_unlock_screen_ui_parameters.h"
#include "game/ui/cars_offer_screen_ui_parameters.h"
#include "game/ui/level_completed_ui_parameters.h"
#include "game/ui/unlock_chest_screen_ui_parameters.h"
#include "game/ui/unlock_progress_screen_ui_parameters.h"
#include "game/ui/upgrade_screen_ui_parameters.h"
#include "game/ui/window_controller.h"

namespace game {
namespace {

// Fetched anew on each call, so callbacks that run long after a window opened keep no pointer to
// the profile.
PlayerProfile& Profile() { return *The::PlayerProfile(); }

// Without a window controller the parameters are dropped together with their callbacks, so no
// further step is started from here.
void SwitchTo(EWindow window, std::shared_ptr<UIWindowParameters> parameters) {
  if (IWindowController* windows = IWindowController::Current()) windows->ChangeScreenUITo(window, std::move(parameters), false);
}

}  // namespace

void Level::ShowCommonLevelCompletedUI(int place, bool wasUnlocked, int currencyReward) {
  auto parameters = std::make_shared<LevelCompletedUIParameters>();
  parameters->placeInRace = place;
  parameters->bossActive = wasUnlocked;
  // The limit is inclusive: with a limit of 3, place 3 wins a cup and place 4 does not.
  parameters->wonBossCup = BossFightHelper::MaxPlayerPlaceToGetBossCup() >= place;
  parameters->bossCupCount = BossFightHelper::CurrentCupsCount();
  // Read from the profile with nothing added, so the reward must already be paid when this window
  // is built for the total to include it.
  parameters->totalCurrencyWithReward = Profile().CurrencyAmount();
  parameters->currencyReward = currencyReward;
  parameters->currencyAdsMultiplier = levelConfig.currencyAdsMultipier;
  parameters->onFinish = Step(&Level::ShowProgressUnlockUI);
  SwitchTo(EWindow::LevelCompletedUI, std::move(parameters));
}

void Level::ShowBossLevelCompletedUI(int currencyReward, int premiumCurrencyReward) {
  auto parameters = std::make_shared<BossLevelCompletedUIParameters>();
  parameters->totalCurrencyWithReward = Profile().CurrencyAmount();
  parameters->totalPremiumCurrencyWithReward = Profile().PremiumCurrencyAmount();
  parameters->currencyReward = currencyReward;
  parameters->premiumCurrencyReward = premiumCurrencyReward;
  const int multiplier = levelConfig.bossPremiumAdsMultipier;
  parameters->premiumCurrencyRewardMultiplier = multiplier;
  // Captures plain values and not the race, so the bonus is paid even if the race has been cleared
  // by then.
  parameters->onPremiumAdsWatched = [currencyReward, premiumCurrencyReward, multiplier] {
    // Adds only the part above the base reward: 100 with a multiplier of 3 adds 200, for 300 in
    // all, and a multiplier of 1 adds nothing. The same multiplier scales both currencies.
    Profile().AddCurrency(currencyReward * (multiplier - 1), ECurrencyIncomeSource::LevelCompletionRewardedAdBonus);
    Profile().AddPremiumCurrency(premiumCurrencyReward * (multiplier - 1),
                                 EPremiumCurrencyIncomeSource::LevelCompletionRewardedAdBonus);
  };
  parameters->onFinish = Step(&Level::ShowBossMapUI);
  SwitchTo(EWindow::BossLevelCompletedUI, std::move(parameters));
}

void Level::ShowBossMapUI() {
  auto parameters = std::make_shared<BossMapScreenUIParameters>();
  // The ladder has no button of its own in this chain: the end of its unlock animation moves on to
  // the upgrade step.
  parameters->UnlockAnimationCompleted = Step(&Level::ShowUpgradeUI);
  SwitchTo(EWindow::BossMapScreenUI, std::move(parameters));
}

void Level::ShowBossLevelFailedUI() {
  auto parameters = std::make_shared<BossLevelFailedUIParameters>();
  // Retry touches neither the boss state nor the level index, so the same boss level is still the
  // current one when the transition comes.
  parameters->retry = Step(&Level::ShowUpgradeUI);
  // Wrapped separately so that cancel can capture it without the race: giving up the boss is
  // recorded even when the race is gone, and only the upgrade window is left out.
  const framework::Callback<void()> upgrade = Step(&Level::ShowUpgradeUI);
  parameters->cancel = [upgrade] {
    The::EventManager().BossLevelSkipped.Invoke();
    // Must come before OnLevelCompleted, which picks the next index from the boss state. In the
    // other order the pick would still be made for the boss just given up.
    BossFightHelper::CompleteBossLevel();
    LevelChanger::Instance().OnLevelCompleted(true);
    upgrade();
  };
  SwitchTo(EWindow::BossLevelFailedUI, std::move(parameters));
}

// Works like ShowBossLevelFailedUI with another window, except that cancel does not raise
// BossLevelSkipped.
void Level::ShowBossLevelFailedUINoReward() {
  auto parameters = std::make_shared<BossLevelFailedUINoRewardParameters>();
  parameters->retry = Step(&Level::ShowUpgradeUI);
  const framework::Callback<void()> upgrade = Step(&Level::ShowUpgradeUI);
  parameters->cancel = [upgrade] {
    BossFightHelper::CompleteBossLevel();
    LevelChanger::Instance().OnLevelCompleted(true);
    upgrade();
  };
  SwitchTo(EWindow::BossLevelFailedUINoReward, std::move(parameters));
}

void Level::ShowProgressUnlockUI() {
  float startProgress = 0.0f;
  float nextProgress = 0.0f;
  ProgressReward rewardItem;
  // Fills the progress range and the reward through its reference arguments. When it returns false
  // there is nothing to show and the chest step runs at once, in the same call.
  if (!UnlockProgressHelper::ProceedUnlockable(Profile().UnlockProgress(), startProgress, nextProgress, rewardItem)) {
    TryShowChestUnlockUI();
    return;
  }
  // Saved before the window opens, so quitting the game while it is shown does not lose what the
  // profile holds by now.
  Profile().Save();
  auto parameters = std::make_shared<UnlockProgressScreenUIParameters>();
  parameters->itemType = rewardItem.ItemType;
  parameters->itemId = rewardItem.ItemID;
  parameters->startProgress = startProgress;
  parameters->finishProgress = nextProgress;
  const EUnlockableItemType type = rewardItem.ItemType;
  // The type is fixed here while the id comes back from the window, and no race is needed for the
  // unlock to count.
  parameters->AdsWatched = [type](int id) {
    UnlockCommonHelper::UnlockItem(type, id, UnlockSource::Progress, EItemUnlockCurrencySource::Ads);
  };
  // A weak reference, because a shared one stored in the window's parameters would keep the race
  // alive after it is cleared.
  parameters->unlockedItemWasSkipped = [weak = weak_from_this()](EUnlockableItemType skippedType, int id) {
    if (const std::shared_ptr<Level> level = weak.lock()) level->OnUnlockedCosmeticItemWasSkipped(skippedType, id);
  };
  parameters->finish = Step(&Level::TryShowChestUnlockUI);
  SwitchTo(EWindow::UnlockProgressScreenUI, std::move(parameters));
}

void Level::OnUnlockedCosmeticItemWasSkipped(EUnlockableItemType type, int id) {
  // Last in the progress order from now on.
  UnlockProgressHelper::RefuseItem(ProgressReward{type, id});
}

void Level::TryShowChestUnlockUI() {
  ChestUnlockGameData& chest = Profile().UnlockChest();
  if (!UnlockChestHelper::ProceedUnlockable(chest)) {
    ShowUpgradeUI();
    return;
  }
  std::optional<ChestReward> itemReward;
  // Asks for 3 rewards. OpenedBefore is read here, before this opening can set it, so the choice
  // can differ between the first chest and later ones.
  std::vector<ChestReward> rewards = UnlockChestHelper::GetSortedRewards(chest.OpenedBefore, 3, itemReward);
  // Shared between the two callbacks below, which both outlive this function: onRewarded sets it
  // and onFinish reads it.
  auto itemReceived = std::make_shared<bool>(false);
  Profile().Save();
  auto parameters = std::make_shared<UnlockChestScreenUIParameters>();
  // With no item among the prizes, itemType and itemId keep the defaults of the parameters.
  if (itemReward) {
    parameters->itemType = itemReward->ItemType;
    parameters->itemId = itemReward->ItemID;
  }
  parameters->rewardList = std::move(rewards);
  // Handles one reward per call: an item is unlocked and noted in the flag, anything else is paid
  // as currency. OpenedBefore is set here, so a chest left without taking a reward does not count
  // as opened.
  parameters->onRewarded = [itemReceived](const ChestReward& reward, EItemUnlockCurrencySource currencyTypeUsedToUnlock) {
    Profile().UnlockChest().OpenedBefore = true;
    if (reward.Type == EChestRewardType::Item) {
      UnlockCommonHelper::UnlockItem(reward.ItemType, reward.ItemID, UnlockSource::Chest, currencyTypeUsedToUnlock);
      *itemReceived = true;
    } else {
      Profile().AddCurrency(reward.CurrencyAmount, ECurrencyIncomeSource::Chest);
    }
  };
  const framework::Callback<void()> upgrade = Step(&Level::ShowUpgradeUI);
  // Runs in every outcome, but refuses an item only when one was on offer and not taken. With a
  // currency-only chest it just moves on.
  parameters->onFinish = [itemReceived, itemReward, upgrade] {
    // The prize left in the chest comes last among the chest items from now on.
    if (!*itemReceived && itemReward) UnlockChestHelper::RefuseItem(*itemReward);
    upgrade();
  };
  SwitchTo(EWindow::UnlockChestScreenUI, std::move(parameters));
}

void Level::ShowUpgradeUI() {
  int carID = 0;
  // False means no car is suited for an upgrade, and the car offer follows without a delay or pit
  // stop events.
  if (!UpgradeCarHelper::TrySelectCarForUpgrade(carID)) {
    ShowShopUI();
    return;
  }
  auto parameters = std::make_shared<UpgradeScreenUIParameters>();
  parameters->carID = carID;
  // The car id is copied because the check below concerns the car that was shown, whatever the
  // helper would select by then. If the race is gone, PitStopFinished is not raised either.
  parameters->onFinish = [weak = weak_from_this(), carID] {
    const std::shared_ptr<Level> level = weak.lock();
    if (level == nullptr) return;
    The::EventManager().PitStopFinished.Invoke();
    // A car with upgrades left goes on to the boss step and skips the car offer; only a fully
    // upgraded one leads to the offer.
    if (!UpgradeCarHelper::IsCarFullUpgraded(carID))
      level->Later(&Level::ShowBossUnlockUI);
    else
      level->ShowShopUI();
  };
  SwitchTo(EWindow::UpgradeScreenUI, std::move(parameters));
  // Raised after the switch, so listeners react with the upgrade screen already requested. It
  // pairs with PitStopFinished in onFinish.
  The::EventManager().PitStopStarted.Invoke();
}

void Level::ShowShopUI() {
  std::vector<int> carIds;
  // Both tests are needed to skip the step: an empty list would open an offer without cars.
  if (!UnlockCommonHelper::AnyLockedCarsForShop(carIds) || carIds.empty()) {
    ShowBossUnlockUI();
    return;
  }
  auto parameters = std::make_shared<CarsOfferScreenUIParameters>();
  parameters->offeredCars = std::move(carIds);
  parameters->onFinish = [weak = weak_from_this()] {
    const std::shared_ptr<Level> level = weak.lock();
    if (level == nullptr) return;
    int carID = 0;
    // Goes back to the upgrade step when some car can be upgraded after the offer, for example one
    // just obtained. The id found is not passed on, as ShowUpgradeUI makes its own selection.
    if (UpgradeCarHelper::AnyUpgradableCar(carID))
      level->ShowUpgradeUI();
    else
      level->Later(&Level::ShowBossUnlockUI);
  };
  SwitchTo(EWindow::CarsOfferScreenUI, std::move(parameters));
}

void Level::ShowBossUnlockUI() {
  // The boss window is shown only in the chain of the race that unlocked the boss; in other cases
  // this is where the chain hands over to the transition.
  if (!bossJustUnlocked) {
    LevelSetupUtility::PerformLevelTransition();
    return;
  }
  // Cleared before the window opens, so coming through this step again leads straight to the
  // transition.
  bossJustUnlocked = false;
  auto parameters = std::make_shared<BossUnlockScreenUIParameters>();
  parameters->boss = BossFightHelper::CurrentBoss();
  parameters->rewardAmount = BossFightHelper::CurrencyReward();
  parameters->premiumRewardAmount = BossFightHelper::PremiumCurrencyReward();
  // Needs no race, unlike the steps above: the transition is static and runs even if the race was
  // cleared meanwhile.
  parameters->onFinish = [] { LevelSetupUtility::PerformLevelTransition(); };
  SwitchTo(EWindow::BossUnlockScreenUI, std::move(parameters));
}

}  // namespace game
