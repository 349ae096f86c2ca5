#pragma once
// The car offer after a race: locked shop cars in a grid of cells over the preview of the offered
// cars, a rewarded advert that pays soft currency at most twice per showing, and the reveal popup
// after a purchase. The race camera draws nothing from the end of the show until the window
// finishes. The grid is rebuilt on every soft-balance change while the window is up.
#include <memory>

#include "engine/ui/raw_image.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"
#include "framework/ui/currency_animator.h"
#include "game/ui/cars_offer_screen_ui_parameters.h"
#include "game/ui/render_scenes/preview_screens.h"
#include "game/ui/render_scenes/render_scene_loader.h"
#include "game/ui/shop/shop_grid_list.h"
#include "game/ui/shop/shop_preview.h"
#include "game/ui/widgets/player_currency_indicator.h"
#include "game/ui/widgets/rewarded_button.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class CarsOfferScreenUI : public UIAnimatedWindowBase {
 public:
  static constexpr int kRewardIcons = 30;

  void InitInternal() override;
  void Show(std::shared_ptr<UIWindowParameters> parameters) override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;
  void ShowedCallback() override;
  void HiddenCallback() override;

  // Before the first showing; without one the window shows shopSceneLoader's scene in previewImage.
  void SetPreviewScene(std::shared_ptr<IShopPreviewScene> scene) { rendScene = std::move(scene); }
  IShopPreviewScene* RendScene() const { return rendScene.get(); }
  engine::RawImage* PreviewImage() const { return previewImage.get(); }

  int CurrencyAmount() const;
  int CurrentRewardedUseCount() const { return currentRewardedUseCount; }
  ShopGridList* GridList() const { return gridList.get(); }
  RewardedButton* RewardButton() const { return rewardBtn.get(); }

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("skipBtn", skipBtn);
    v("rewardCurrencyTxt", rewardCurrencyTxt);
    v("rewardBtn", rewardBtn);
    v("currencyIndicator", currencyIndicator);
    v("rewardAnimator", rewardAnimator);
    v("shopSceneLoader", shopSceneLoader);
    v("previewImage", previewImage);
    v("gridList", gridList);
    v("maxRewardedUseCount", maxRewardedUseCount);
  }

  // For the reward button's callback and tests.
  void OnRewardedAdWasViewed(bool rewarded);
  void OnItemPurchaseClicked(int id);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Finish();
  void RefreshAll();
  void OnPreviewLoaded();
  void RefreshCurrency(int amount);
  void ShowUnlockCar(int carId, Action onFinish);
  void UpdateInteractable();
  void StopFollowingBalance();

  engine::Ref<framework::AnimatedButton> skipBtn;
  engine::Ref<engine::TextLabel> rewardCurrencyTxt;
  engine::Ref<RewardedButton> rewardBtn;
  engine::Ref<PlayerCurrencyIndicator> currencyIndicator;
  engine::Ref<framework::CurrencyAnimator> rewardAnimator;
  engine::Ref<RenderSceneLoader> shopSceneLoader;
  engine::Ref<engine::RawImage> previewImage;
  engine::Ref<ShopGridList> gridList;
  int maxRewardedUseCount = 2;
  std::shared_ptr<CarsOfferScreenUIParameters> windowParameters;
  int currentRewardedUseCount = 0;
  std::shared_ptr<IShopPreviewScene> rendScene;
  PreviewScreenHold raceCameraOff_;
  bool followingBalance_ = false;
  bool finished_ = false;  // one finish per showing: the skip button, the back key and the reveal all finish
};

}  // namespace game
