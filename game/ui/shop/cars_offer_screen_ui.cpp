/*
 * Runs an offer of several cars: it fills a grid, tries to buy the clicked car, and then either
 * reveals it in a popup and finishes or opens the not-enough-money popup. Show starts following
 * the player's balance, and each change rebuilds the grid through RefreshAll. When a preview scene
 * exists but is not loaded, the grid waits for it. Skip, the back key and a completed reveal all
 * lead to Finish, which acts once per set of parameters, and HiddenCallback undoes what showing
 * started even if no finish came.
 */
#include "game/ui/shop/cars_offer_screen_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/progression/unlock_common_helper.h"
#include "game/ui/shop/car_unlock_screen_ui.h"
#include "game/ui/shop/shop_preview_scenes.h"
#include "game/ui/widgets/item_icon.h"
#include "game/ui/widgets/currency_count_up.h"
#include "game/ui/windows/ui_controller.h"

namespace game {

namespace {

// Null for an unknown car (logged by the bank) or one without tiers (logged here).
const Car* OfferedCar(int id) {
  const Car* car = The::CarsBank().GetItemT(id);
  // Callers read BaseTier() for the icon, so a car without tiers is treated like an unknown one.
  if (car != nullptr && car->TierCount() == 0) {
    engine::Log::Error(engine::Format("[Cars Offer] Car {0} has no tiers; it is not offered", id));
    return nullptr;
  }
  return car;
}

}  // namespace

void CarsOfferScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (rendScene == nullptr && shopSceneLoader) rendScene = std::make_shared<ShopScenePreview>(*shopSceneLoader);
  if (gridList) gridList->SetOnClick({this, &CarsOfferScreenUI::OnItemPurchaseClicked});
  if (skipBtn) skipBtn->Clicked.Subscribe({this, &CarsOfferScreenUI::Finish});
  if (rewardBtn) {
    // The advert's result can arrive long after the click, so the callback holds a Ref and tests
    // it before touching the screen.
    engine::Ref<CarsOfferScreenUI> self = this;
    rewardBtn->Init(EAdPlacementType::CarsOfferScreen, [self](bool rewarded) {
      if (self) self->OnRewardedAdWasViewed(rewarded);
    });
  }
}

void CarsOfferScreenUI::Show(std::shared_ptr<UIWindowParameters> parameters) {
  UIAnimatedWindowBase::Show(std::move(parameters));
  // Show may run again before the window was hidden; the flag keeps that from adding a second
  // subscription.
  if (!followingBalance_) {
    followingBalance_ = true;
    The::EventManager().PlayerCurrencyAmountChanged.Subscribe({this, &CarsOfferScreenUI::RefreshCurrency});
  }
  // The limit on rewarded views counts per showing, not over the life of the window.
  currentRewardedUseCount = 0;
  The::EventManager().RewardedAdOfferPresented.Invoke(EAdPlacementType::CarsOfferScreen);
}

void CarsOfferScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  UIAnimatedWindowBase::ApplyWindowParameters(parameters);
  windowParameters = std::dynamic_pointer_cast<CarsOfferScreenUIParameters>(parameters);
  finished_ = false;
  if (rewardCurrencyTxt)
    rewardCurrencyTxt->SetText(std::to_string(The::RewardsAndProgressionParameters().ShopRewardedCurrency));
  // An earlier showing may have hidden the button on reaching the view limit.
  if (rewardBtn) rewardBtn->gameObject().SetActive(true);
  // Without a scene the preview stays hidden rather than showing an empty image.
  if (previewImage) previewImage->gameObject().SetActive(rendScene != nullptr);
  if (rendScene == nullptr) {
    RefreshAll();
  } else if (rendScene->IsLoaded()) {
    rendScene->SetRenderingEnabled(true);
    RefreshAll();
  } else {
    engine::Ref<CarsOfferScreenUI> self = this;
    rendScene->Load([self] {
      if (self) self->OnPreviewLoaded();
    });
  }
}

void CarsOfferScreenUI::OnPreviewLoaded() {
  // A scene that came after the window finished must not film behind the next screen.
  if (!finished_ && rendScene != nullptr && rendScene->IsLoaded()) rendScene->SetRenderingEnabled(true);
  // Runs whether or not rendering was turned on, because the grid itself does not need the scene.
  RefreshAll();
}

int CarsOfferScreenUI::CurrencyAmount() const {
  const PlayerProfile* profile = The::PlayerProfile();
  return profile != nullptr ? profile->CurrencyAmount() : 0;
}

void CarsOfferScreenUI::RefreshAll() {
  if (!gridList) return;
  // Every refresh, including one caused by a balance change, replaces the rows, so a ShopItem
  // pointer must not be kept across it.
  gridList->DeleteAllItems();
  gridList->SetOnClick({this, &CarsOfferScreenUI::OnItemPurchaseClicked});
  if (windowParameters == nullptr) return;
  for (int id : windowParameters->offeredCars) {
    const Car* car = OfferedCar(id);
    // A car that cannot be offered is left out of the grid without stopping the rest.
    if (car == nullptr) continue;
    ShopItem* item = car->premium ? gridList->SpawnPremiumItemWithId(id) : gridList->SpawnItemWithId(id);
    if (item == nullptr) continue;
    item->SetIcon(ItemIconSprite(car->BaseTier().icon, kCarIconFallback));
    item->SetIconColor(car->BaseTier().iconColor);
    item->SetCost(car->cost);
    item->SetIsInteractable(true);
    // A premium car can have two prices, and a part that is zero is hidden: cost 0 with
    // costPremium 50 shows only the premium price.
    if (car->premium) {
      item->SetAdditionalCost(car->costPremium);
      item->SetCostEnabled(car->cost > 0);
      item->SetCostAdditionalEnabled(car->costPremium > 0);
    }
  }
  if (rendScene != nullptr && rendScene->IsLoaded()) rendScene->SetCars(windowParameters->offeredCars);
}

void CarsOfferScreenUI::RefreshCurrency(int) { RefreshAll(); }

void CarsOfferScreenUI::ShowedCallback() {
  UIAnimatedWindowBase::ShowedCallback();
  // Finish, HiddenCallback and OnDestroy each release this, often one after another, so Release
  // has to tolerate repeated calls.
  raceCameraOff_.Acquire();
}

void CarsOfferScreenUI::OnRewardedAdWasViewed(bool rewarded) {
  // An advert that ended without a reward changes nothing: neither the balance nor the use count.
  if (!rewarded) return;
  PlayerProfile* profile = The::PlayerProfile();
  if (profile == nullptr) return;
  const int reward = The::RewardsAndProgressionParameters().ShopRewardedCurrency;
  // Switched to manual before the currency is added, so that the count-up below moves the counter
  // rather than the balance change itself.
  if (currencyIndicator) currencyIndicator->SetManualUpdateModeState(true);
  profile->AddCurrency(reward, ECurrencyIncomeSource::ShopScreenRewarded);
  ++currentRewardedUseCount;
  // With a limit of 2, the first view leaves the button visible (1 < 2) and the second hides it.
  if (rewardBtn) rewardBtn->gameObject().SetActive(currentRewardedUseCount < maxRewardedUseCount);
  // Read after the reward was added, so the starting value is found by subtraction: a reward of
  // 200 that ends at 700 counts from 500 to 700.
  const int balance = CurrencyAmount();
  PlayCurrencyCountUp(currencyIndicator.get(), rewardAnimator.get(), rewardBtn ? rewardBtn->GetComponent<engine::RectTransform>() : nullptr,
                      balance - reward, balance, kRewardIcons);
}

void CarsOfferScreenUI::OnItemPurchaseClicked(int id) {
  if (gridList) gridList->SetNonInteractableAll();
  UpdateInteractable();
  const Car* car = OfferedCar(id);
  if (car == nullptr) return;
  if (UnlockCommonHelper::TryPurchaseCar(id, UnlockSource::CarsOfferScreen)) {
    engine::Ref<CarsOfferScreenUI> self = this;
    // The offer stays open under the reveal and finishes only when the popup reports completion.
    ShowUnlockCar(id, [self] {
      if (self) self->Finish();
    });
    return;
  }
  // Enough soft currency means the premium price is what is missing.
  const auto mode = CurrencyAmount() >= car->cost ? NotEnoughMoneyScreenUIParameters::Mode::PremiumCurrency
                                                  : NotEnoughMoneyScreenUIParameters::Mode::Currency;
  // With a cost of 300, a balance of 500 selects the premium mode and 200 the currency mode, even
  // if premium currency is short as well.
  if (UIController* controller = UIController::Current()) controller->ShowNoMoneyPopup(mode, nullptr);
}

void CarsOfferScreenUI::UpdateInteractable() {
  if (!gridList) return;
  for (const auto& item : gridList->SpawnedItems())
    if (item) item->SetIsInteractable(true);
}

void CarsOfferScreenUI::ShowUnlockCar(int carId, Action onFinish) {
  UIController* controller = UIController::Current();
  CarUnlockScreenUI* popup = controller != nullptr ? controller->GetWindow<CarUnlockScreenUI>() : nullptr;
  if (popup == nullptr) {
    engine::Log::Error("[Cars Offer] No CarUnlockScreenUI to reveal the car");
    // The purchase has already gone through, so completion still runs without a reveal; otherwise
    // the offer would stay open.
    if (onFinish) onFinish();
    return;
  }
  auto parameters = std::make_shared<CarUnlockScreenUIParameters>();
  parameters->carId = carId;
  engine::Ref<CarUnlockScreenUI> shown = popup;
  // The popup does not hide itself, so it is hidden here before the caller continues. Both
  // captures are copies because this runs after ShowUnlockCar has returned.
  parameters->onFinish = [shown, onFinish] {
    if (shown) shown->Hide();
    if (onFinish) onFinish();
  };
  popup->Show(std::move(parameters));
}

void CarsOfferScreenUI::Update() {
  if (BackKeyPressedOnTop()) Finish();
}

void CarsOfferScreenUI::Finish() {
  if (finished_) return;
  // Set before Hide and the owner's callback, so a call that comes back here through either
  // returns at once.
  finished_ = true;
  // Hiding starts before the callback, so an owner that opens the next window from it finds this
  // one already on its way out.
  Hide();
  if (windowParameters != nullptr && windowParameters->onFinish) windowParameters->onFinish();
  raceCameraOff_.Release();
}

void CarsOfferScreenUI::HiddenCallback() {
  UIAnimatedWindowBase::HiddenCallback();
  // Only rendering stops; if the scene is still loaded at the next showing, ApplyWindowParameters
  // can fill the grid at once.
  if (rendScene != nullptr && rendScene->IsLoaded()) rendScene->SetRenderingEnabled(false);
  StopFollowingBalance();
  raceCameraOff_.Release();  // also when something else hid the window without a finish
}

void CarsOfferScreenUI::StopFollowingBalance() {
  // Hiding and destruction both come here, and the flag lets only the first of them unsubscribe.
  if (!followingBalance_) return;
  followingBalance_ = false;
  The::EventManager().PlayerCurrencyAmountChanged.Unsubscribe({this, &CarsOfferScreenUI::RefreshCurrency});
}

void CarsOfferScreenUI::OnDestroy() {
  // Destruction may come without a completed hide, so the balance handler and the camera hold are
  // dropped here too.
  StopFollowingBalance();
  raceCameraOff_.Release();
}

}  // namespace game
