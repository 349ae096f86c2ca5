/*
 * Runs the pit-stop window from its record to its final close. ApplyWindowParameters stores the
 * record and fills the views, at once or when the preview scene has loaded. A panel click reaches
 * UpgradeSpec, which buys through UpgradeCarHelper, claims a prize, tries for the next tier and
 * redraws. A tier-up hides the window and shows it again later, so hasFinished is what tells a
 * real close from that detour. Callbacks handed to other objects hold an engine::Ref and test it
 * before use.
 */
#include "game/ui/upgrade/upgrade_screen_ui.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/flow/level/game_utils.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/ui/widgets/car_spec_value_panel.h"
#include "game/ui/windows/ui_controller.h"

namespace game {
namespace {

constexpr const char* kMax = "MAX";

void SetTexts(const std::vector<engine::Ref<engine::TextLabel>>& labels, const std::string& text) {
  for (const auto& label : labels)
    if (label) label->SetText(text);
}

// Tier indices count from 0 and are shown from 1: index 2 reads "3".
std::string TierText(bool max, int tierIndex) { return max ? std::string(kMax) : std::to_string(tierIndex + 1); }

}  // namespace

// With no profile the balance reads 0, so a spec with a price above 0 shows as out of reach.
int UpgradeScreenUI::currencyAmount() const {
  const PlayerProfile* profile = The::PlayerProfile();
  return profile != nullptr ? profile->CurrencyAmount() : 0;
}

int UpgradeScreenUI::premiumCurrencyAmount() const {
  const PlayerProfile* profile = The::PlayerProfile();
  return profile != nullptr ? profile->PremiumCurrencyAmount() : 0;
}

void UpgradeScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (closeBtn) closeBtn->Clicked.Subscribe({this, &UpgradeScreenUI::Finish});
  engine::Ref<UpgradeScreenUI> self = this;
  if (rewardBtn) rewardBtn->Init(EAdPlacementType::CarUpgradeScreen, [self](bool watched) {
    if (self) self->OnRewardedAdWasViewed(watched);
  });
  // A panel at its last stage keeps this action; UpgradeSpec refuses it quietly.
  for (const SpecViewsPair& pair : specPanelPairs) {
    // Copied so that the click action holds the value and not a reference into specPanelPairs.
    const Spec spec = pair.Spec;
    if (pair.Panel) pair.Panel->SetOnUnlockClick([self, spec] {
      if (self) self->UpgradeSpec(spec);
    });
  }
  // A preview given through SetPitStopPreview is kept. With neither that nor a loader it stays
  // null and the screen works with its panels alone.
  if (!pitStopPreview_ && pitStopSceneLoader) pitStopPreview_ = MakePitStopPreview(*pitStopSceneLoader);
}

void UpgradeScreenUI::OnDestroy() {
  // The screen can be destroyed without a finished HiddenCallback, so the balance subscription and
  // the camera hold are given up here as well.
  StopFollowingBalance();
  if (closeBtn) closeBtn->Clicked.Unsubscribe({this, &UpgradeScreenUI::Finish});
  pitStopPreview_.reset();
  raceCameraOff_.Release();
}

void UpgradeScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  auto record = std::dynamic_pointer_cast<Parameters>(parameters);
  // A null record fails the cast just as one of another type does, and both throw before any state
  // has changed.
  if (record == nullptr) throw std::invalid_argument("UpgradeScreenUI takes an UpgradeScreenUI.Parameters record");
  EnsureInit();  // the preview is made there
  // Cleared per record and not per showing, so coming back from a tier-up doesn't announce the
  // advert offer again.
  isAdOfferWasPresented = false;
  windowParameters = std::move(record);
  hasFinished = false;
  if (rewardCurrencyTxt) rewardCurrencyTxt->SetText(std::to_string(The::RewardsAndProgressionParameters().UpgradeRewardedCurrency));
  if (rewardBtn) rewardBtn->gameObject().SetActive(true);
  if (pitStopPreview_ == nullptr) {  // no pit stop to show: the panels alone
    RefreshAll();
  } else if (pitStopPreview_->IsLoaded()) {
    // A scene left loaded by an earlier showing had its rendering turned off in HiddenCallback.
    pitStopPreview_->EnableRender();
    RefreshAll();
  } else {
    engine::Ref<UpgradeScreenUI> self = this;
    pitStopPreview_->Load([self] {
      if (self) self->OnPreviewLoaded();
    });
  }
}

void UpgradeScreenUI::OnPreviewLoaded() {
  // Finished before the scene came: it must not go on drawing behind the next screen.
  if (hasFinished) {
    pitStopPreview_->DisableRender();
    return;
  }
  pitStopPreview_->EnableRender();
  RefreshAll();
}

void UpgradeScreenUI::Show(std::shared_ptr<UIWindowParameters> parameters) {
  UIAnimatedWindowBase::Show(std::move(parameters));
  // Also reached on the way back from a tier-up, when the subscription is still in place; the flag
  // in FollowBalance keeps it single.
  FollowBalance();
  currentRewardedUseCount = 0;
}

void UpgradeScreenUI::ShowedCallback() {
  UIAnimatedWindowBase::ShowedCallback();
  GameUtils::DisableAllActiveCars();
  if (!isAdOfferWasPresented) {
    isAdOfferWasPresented = true;
    The::EventManager().RewardedAdOfferPresented.Invoke(EAdPlacementType::CarUpgradeScreen);
  }
  raceCameraOff_.Acquire();
}

void UpgradeScreenUI::HiddenCallback() {
  UIAnimatedWindowBase::HiddenCallback();
  if (!hasFinished) return;  // stepped aside for a tier-up: the pit stop goes on
  StopFollowingBalance();
  // Null while the scene is still loading; OnPreviewLoaded then turns the rendering off.
  if (IPitStopPreview* scene = rendScene()) scene->DisableRender();
  raceCameraOff_.Release();
}

void UpgradeScreenUI::Finish() {
  if (hasFinished) return;  // once per record
  // Set before Hide, so that HiddenCallback sees a final close however soon it runs. It also stops
  // a second onFinish if the callback leads back here.
  hasFinished = true;
  Hide();
  if (windowParameters && windowParameters->onFinish) windowParameters->onFinish();
}

void UpgradeScreenUI::FollowBalance() {
  if (followingBalance_) return;
  followingBalance_ = true;
  The::EventManager().PlayerCurrencyAmountChanged.Subscribe({this, &UpgradeScreenUI::OnBalanceChanged});
}

void UpgradeScreenUI::StopFollowingBalance() {
  if (!followingBalance_) return;
  followingBalance_ = false;
  The::EventManager().PlayerCurrencyAmountChanged.Unsubscribe({this, &UpgradeScreenUI::OnBalanceChanged});
}

// The balance decides only which specs are affordable, so the other views are left alone.
void UpgradeScreenUI::OnBalanceChanged(int) { RefreshSpecPanels(); }

void UpgradeScreenUI::RefreshAll() {
  RefreshCar();
  if (carTxt) {
    const Car* car = The::CarsBank().GetItemT(carID());
    carTxt->SetText(car != nullptr ? car->carName : std::string());
  }
  RefreshTierTexts();
  // The bar goes before the prizes, because SpawnPrizes places bubbles on the sticks the bar shows
  // at that moment.
  RefreshTierBar();
  RefreshPrizes();
  RefreshSpecValues();
  RefreshSpecPanels();
}

void UpgradeScreenUI::RefreshCar() {
  if (IPitStopPreview* scene = rendScene()) scene->SetCar(carID(), UpgradeCarHelper::GetCarTierLevelCurrent(carID()));
}

void UpgradeScreenUI::RefreshTierTexts() {
  const int id = carID();
  SetTexts(currentCarTierTxt, TierText(UpgradeCarHelper::IsAllSpecMax(id), UpgradeCarHelper::GetCarTierLevelCurrent(id)));
  SetTexts(nextCarTierTxt, TierText(UpgradeCarHelper::IsCarTierMax(id), UpgradeCarHelper::GetCarTierLevelNext(id)));
}

void UpgradeScreenUI::RefreshTierBar() {
  if (!carProgress) return;
  const int current = UpgradeCarHelper::GetAllSpecLevelSumCurrent(carID());
  const int max = UpgradeCarHelper::GetAllSpecLevelSumMax(carID());
  carProgress->SetValue(current, max);
  // A full bar has no next stick to point at. At 4 of 9 the fifth stick is highlighted.
  if (current == max)
    carProgress->LockAll();
  else
    carProgress->HighlightValue(current + 1);
}

void UpgradeScreenUI::RefreshPrizes() {
  if (prizePanel && carProgress) prizePanel->SpawnPrizes(*carProgress, UpgradeCarHelper::GetUpgradePrizesCurrent(carID(), true));
}

void UpgradeScreenUI::RefreshSpecValues() {
  const int id = carID();
  for (const SpecViewsPair& pair : specPanelPairs) {
    const int current = UpgradeCarHelper::GetSpecValueCurrent(id, pair.Spec);
    const int next = UpgradeCarHelper::GetSpecValueNext(id, pair.Spec);
    const int best = UpgradeCarHelper::GetSpecValueMaxForAll(pair.Spec);
    // Both fractions are measured against the same best value, so the bar's current and next parts
    // share one scale.
    if (pair.ValueBar)
      pair.ValueBar->SetAnimated(CarSpecValuePanel::SpecBarFraction(current, best), CarSpecValuePanel::SpecBarFraction(next, best),
                                 kSpecBarSeconds);
    if (pair.ValueText) pair.ValueText->SetText(engine::Format(pair.ValueFormat, current));
    // With 40 now and 46 next the holder shows and the default format gives "+6"; with no gain the
    // holder is hidden.
    if (pair.ValueDeltaHolder) pair.ValueDeltaHolder->gameObject().SetActive(current < next);
    if (pair.ValueDeltaText) pair.ValueDeltaText->SetText(engine::Format(pair.ValueDeltaFormat, next - current));
  }
}

void UpgradeScreenUI::RefreshSpecPanels() {
  for (const SpecViewsPair& pair : specPanelPairs) RefreshSpecPanel(pair);
}

void UpgradeScreenUI::RefreshSpecPanel(const SpecViewsPair& pair) {
  SpecUpgradePanel* panel = pair.Panel.get();
  if (panel == nullptr) return;
  const int id = carID();
  const int level = UpgradeCarHelper::GetSpecLevelCurrent(id, pair.Spec);
  ProgressStickBar* bar = panel->Bar();
  if (UpgradeCarHelper::IsSpecMax(id, pair.Spec)) {
    panel->SetState(SpecUpgradePanel::State::Max);
    // Level over level draws a full bar. The return below skips the price queries, as there is no
    // next stage to price.
    panel->SetProgress(level, level);
    if (bar != nullptr) bar->LockAll();
    return;
  }
  const int cost = UpgradeCarHelper::GetSpecUpgradeCost(id, pair.Spec);
  const int premiumCost = UpgradeCarHelper::GetSpecUpgradePremiumCost(id, pair.Spec);
  // Both prices must be covered, and a price of 0 always is: 300 coins and no premium currency are
  // enough for a cost of 300 and 0.
  const bool affordable = currencyAmount() >= cost && premiumCurrencyAmount() >= premiumCost;
  panel->ShowCost(cost > 0);
  panel->SetCost(cost);
  panel->ShowPremiumCost(premiumCost > 0);
  panel->SetPremiumCost(premiumCost);
  panel->SetState(affordable ? SpecUpgradePanel::State::Active : SpecUpgradePanel::State::Inactive);
  panel->SetProgress(level, UpgradeCarHelper::GetSpecLevelMax(id, pair.Spec));
  if (affordable && bar != nullptr) bar->HighlightValue(level + 1);
}

void UpgradeScreenUI::UpgradeSpec(Spec spec) {
  const int id = carID();
  // Nothing left to buy is no shortage of money: no popup.
  if (UpgradeCarHelper::IsSpecMax(id, spec)) return;
  if (!UpgradeCarHelper::TryUpgradeSpec(id, spec)) {
    // Tells which currency to ask for. If the coins cover the cost, the premium currency is taken
    // to be short; a player short of both is asked for coins first.
    const bool softCovered = currencyAmount() >= UpgradeCarHelper::GetSpecUpgradeCost(id, spec);
    using Mode = NotEnoughMoneyScreenUIParameters::Mode;
    if (UIController* ui = UIController::Current())
      ui->ShowNoMoneyPopup(softCovered ? Mode::PremiumCurrency : Mode::Currency, nullptr);
    else
      engine::Log::Error("[UpgradeScreenUI] No UIController for the no-money popup");
    return;
  }
  DisableWindowInput();
  // Drawn before TryUpgradeTier, while the helper still answers for the old tier, so the last
  // stick of a tier is seen filled. The prizes are left out, since respawning them would remove
  // the bubble that is about to play.
  RefreshTierBar();
  RefreshSpecValues();
  RefreshSpecPanels();
  for (const SpecViewsPair& pair : specPanelPairs)
    if (pair.Spec == spec && pair.Panel) pair.Panel->PlayUpgrade();

  CarUpgradePrize prize;
  // The claim comes before the tier-up, so a prize on the tier's last stick is asked for while the
  // car is still in that tier.
  const bool claimed = UpgradeCarHelper::TryClaimUpgradePrize(id, prize);
  const bool tierUp = UpgradeCarHelper::TryUpgradeTier(id);
  if (claimed && prizePanel) {
    PrizeBuble* buble = nullptr;
    prizePanel->PlayPrizeRecieveFor(prize, buble);
  }
  if (tierUp) {
    PlayTierUp();
  } else {
    if (IPitStopPreview* scene = rendScene()) scene->PlayUpgradeSpec();
    // Rebuilds the bubbles too. The one just won has already left the panel's list and plays on.
    RefreshAll();
  }
  // Input stays off while the screen is away for the tier-up; its next showing turns it on.
  if (m_IsShowed) EnableWindowInput();
  // Can follow PlayTierUp directly. Finish then sets hasFinished, and OnTierUpFinished leaves the
  // screen closed when the animation ends.
  if (UpgradeCarHelper::IsCarFullUpgraded(id)) Finish();
}

void UpgradeScreenUI::PlayTierUp() {
  // hasFinished is still false here, so HiddenCallback keeps the scene rendering and the balance
  // followed while the window is away.
  Hide();
  IPitStopPreview* scene = rendScene();
  if (scene == nullptr) {  // no preview to play it in: straight back with the new tier
    OnTierUpFinished();
    return;
  }
  engine::Ref<UpgradeScreenUI> self = this;
  scene->PlayUpgradeTier(
      [self] {
        // Runs when the animation asks for the new body; the helper already gives the new tier, as
        // TryUpgradeTier came first.
        if (self) self->RefreshCar();
      },
      [self] {
        if (self) self->OnTierUpFinished();
      });
}

void UpgradeScreenUI::OnTierUpFinished() {
  if (hasFinished) return;  // the car was finished meanwhile: the screen stays gone
  Show(nullptr);
  // Up to now only the car may have been redrawn for the new tier, so the texts, bars, prizes and
  // prices are all brought up to date here.
  RefreshAll();
}

void UpgradeScreenUI::OnRewardedAdWasViewed(bool watched) {
  if (!watched) return;
  const int amount = The::RewardsAndProgressionParameters().UpgradeRewardedCurrency;
  // Set before the coins are added, so the counter doesn't jump to the new balance ahead of its
  // count-up.
  if (currencyIndicator) currencyIndicator->SetManualUpdateModeState(true);
  if (PlayerProfile* profile = The::PlayerProfile()) profile->AddCurrency(amount, ECurrencyIncomeSource::UpgradeScreenRewarded);
  ++currentRewardedUseCount;
  // With a maximum of 2 the button stays after the first advert (1 < 2) and goes after the second.
  if (rewardBtn) rewardBtn->gameObject().SetActive(currentRewardedUseCount < maxRewardedUseCount);
  // The balance already holds the reward, so the start is worked back: 700 now with a reward of
  // 200 counts from 500 to 700.
  if (currencyIndicator) currencyIndicator->SetValueAnimated(currencyAmount() - amount, currencyAmount(), kRewardCountUpSeconds);
  // Without an animator no coin will land to end the manual mode, so it ends here.
  if (!rewardAnimator) {
    if (currencyIndicator) currencyIndicator->SetManualUpdateModeState(false);
    return;
  }
  // The counter follows the balance again when the first coin lands.
  engine::Ref<PlayerCurrencyIndicator> counter = currencyIndicator;
  // Shared through a pointer, so that copies of the callback see the same flag and only the first
  // landing acts.
  auto landed = std::make_shared<bool>(false);
  rewardAnimator->PlayCurrency(kRewardCoinsFlying, [counter, landed] {
    if (*landed) return;
    *landed = true;
    if (counter) counter->SetManualUpdateModeState(false);
  });
}

}  // namespace game
