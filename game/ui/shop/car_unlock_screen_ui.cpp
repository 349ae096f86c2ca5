/*
 * Presents the one car named in the window parameters and reports back through their onFinish.
 * ApplyWindowParameters fills the name and spec bars at once and starts loading the preview scene,
 * whose completion turns rendering on and spawns the car. The back button and the back key both
 * end in Finish, while Hide switches the rendering off.
 */
#include "game/ui/shop/car_unlock_screen_ui.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/ui/shop/shop_preview_scenes.h"

namespace game {

void CarUnlockScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  // A scene set beforehand is kept; the default one is built only when there is none and a loader
  // is present.
  if (previewScene == nullptr && renderLoader) previewScene = std::make_shared<CarRevealScenePreview>(*renderLoader);
  if (backBtn) backBtn->Clicked.Subscribe({this, &CarUnlockScreenUI::Finish});
}

void CarUnlockScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  UIAnimatedWindowBase::ApplyWindowParameters(parameters);
  // Parameters of another type become null here, after which neither the loading below nor Finish
  // does anything.
  windowParameters = std::dynamic_pointer_cast<CarUnlockScreenUIParameters>(parameters);
  // Cleared for each new set of parameters, so a reused window can finish again.
  finished_ = false;
  if (windowParameters == nullptr) return;
  const Car* car = The::CarsBank().GetItemT(windowParameters->carId);  // a missing car is logged by the bank
  // An unknown car blanks the label, so the name from an earlier showing does not linger.
  if (carTxt) carTxt->SetText(car != nullptr ? car->carName : std::string());
  if (specPanel && car != nullptr) specPanel->SetCar(windowParameters->carId);
  if (previewImage) previewImage->gameObject().SetActive(previewScene != nullptr);
  if (previewScene == nullptr) return;
  engine::Ref<CarUnlockScreenUI> self = this;
  previewScene->Load([self] {
    if (self) self->OnRenderLoadFinish();
  });
}

void CarUnlockScreenUI::OnRenderLoadFinish() {
  // Finished before the scene came: it must not go on filming behind the next screen.
  if (previewScene == nullptr || windowParameters == nullptr || finished_) return;
  previewScene->SetRenderingEnabled(true);
  CarRevealLook look;
  look.carId = windowParameters->carId;
  const Car* car = The::CarsBank().GetItemT(look.carId);
  if (car == nullptr || car->TierCount() == 0) return;  // nothing to spawn for a car the catalogue lacks
  look.tier = &car->BaseTier();
  look.skinId = UnlockItemTypeExtensions::GetSelectedItemId(EUnlockableItemType::Skin);
  look.tireId = UnlockItemTypeExtensions::GetSelectedItemId(EUnlockableItemType::Tire);
  look.neonId = UnlockItemTypeExtensions::GetSelectedItemId(EUnlockableItemType::Neon);
  previewScene->ShowCar(look);
}

void CarUnlockScreenUI::ShowedCallback() {
  UIAnimatedWindowBase::ShowedCallback();
  onShown.Invoke();
}

void CarUnlockScreenUI::Hide() {
  UIAnimatedWindowBase::Hide();
  if (previewScene != nullptr && previewScene->IsLoaded()) previewScene->SetRenderingEnabled(false);
}

void CarUnlockScreenUI::Update() {
  if (BackKeyPressedOnTop()) Finish();
}

void CarUnlockScreenUI::Finish() {
  if (finished_ || windowParameters == nullptr || !windowParameters->onFinish) return;
  // Set before the callback, which may hide this window or lead back here, so completion runs at
  // most once per set of parameters.
  finished_ = true;
  windowParameters->onFinish();
}

const std::string& CarUnlockScreenUI::CarText() const {
  // Static because the function returns a reference, which must stay valid when there is no label
  // to refer to.
  static const std::string kNone;
  return carTxt ? carTxt->text() : kNone;
}

}  // namespace game
