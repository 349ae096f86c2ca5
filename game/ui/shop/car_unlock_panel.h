#pragma once
// A panel that unlocks one item by currency or by advert, driven wholly by its owner's delegates:
// whether the unlock is available, its cost and its mode. Its buttons ask the owner's current
// UnlockRequest, so the owner may set the delegates after the panel was made.
#include <functional>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"

namespace game {

enum class ShopUnlockMode { OnlyOnFinish = 0, Currency = 1, Ads = 2 };

class CarUnlockPanel : public engine::Component {
 public:
  std::function<void()> UnlockRequest;
  std::function<bool()> UnlockAvailable;
  std::function<int()> GetCurrentCost;
  std::function<ShopUnlockMode()> GetCurrentMode;

  void RefreshAll();
  bool IsAdsButtonPresented() const { return isAdsButtonPresented; }

  template <class V>
  void visit(V& v) {
    v("keepPlayLabel", keepPlayLabel);
    v("unlockBySoftButton", unlockBySoftButton);
    v("unlockByAdsButton", unlockByAdsButton);
    v("currencyUnlockCost", currencyUnlockCost);
  }

 protected:
  void OnCreate() override;
  void OnDisable() override { isAdsButtonPresented = false; }
  void OnDestroy() override;

 private:
  void OnUnlockClicked();

  engine::Ref<engine::RectTransform> keepPlayLabel;
  engine::Ref<framework::AnimatedButton> unlockBySoftButton;
  engine::Ref<framework::AnimatedButton> unlockByAdsButton;
  std::vector<engine::Ref<engine::TextLabel>> currencyUnlockCost;
  bool isAdsButtonPresented = false;
};

}  // namespace game
