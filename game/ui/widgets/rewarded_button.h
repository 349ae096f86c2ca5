#pragma once
// A button that offers a rewarded advert. From the click it shows its loading look until the
// advert closes; with no advert ready it puts up its not-available note instead and keeps the
// loading look, calling nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/template.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/animated_button.h"
#include "game/data/types/ad_placement_type.h"

namespace game {

class RewardedButton : public framework::AnimatedButton {
 public:
  using RewardCallback = std::function<void(bool watched)>;

  // Screens call it once when they initialise.
  void Init(EAdPlacementType adPlacement, RewardCallback rewardCallback);
  EAdPlacementType Place() const { return place_; }
  void SetPlace(EAdPlacementType place) { place_ = place; }
  void SetLoading(bool loading);
  void OnClick() override;
  void SetNoMoneyTemplate(engine::TemplateHandle note) { noMoneyTemplate_ = std::move(note); }

  template <class V>
  void visit(V& v) {
    AnimatedButton::visit(v);
    v("noMoneyPrefab", noMoneyPrefab);
    v("loadingActiveObjs", loadingActiveObjs);
    v("loadingInactiveObjs", loadingInactiveObjs);
    v("Place", place_);
  }

 private:
  void ShowNotAvailableNote();

  std::string noMoneyPrefab;  // template path of the note
  engine::TemplateHandle noMoneyTemplate_;
  std::vector<engine::Ref<engine::RectTransform>> loadingActiveObjs;
  std::vector<engine::Ref<engine::RectTransform>> loadingInactiveObjs;
  EAdPlacementType place_ = EAdPlacementType::Shop;
  RewardCallback onRewardCallback;
};

}  // namespace game
