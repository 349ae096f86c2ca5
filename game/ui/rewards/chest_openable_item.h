#pragma once
// One chest of the chest window: opened by its free button, or by its advert button once the
// advert was watched to the reward. It only asks its owner to open; the owner deals the reward.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/action_list.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/animated_button.h"
#include "game/ui/widgets/rewarded_button.h"

namespace game {

class ChestOpenableItem : public engine::Component {
 public:
  using OpenCallback = std::function<void(ChestOpenableItem& chest, bool byAdvert)>;

  bool IsOpened() const { return isOpened_; }
  void SetOpened(bool opened);
  // Advert mode: only the advert button shows.
  void SetAdsMode(bool adsOnly);
  void SetOpenCallback(OpenCallback callback) { openCallback = std::move(callback); }

  template <class V>
  void visit(V& v) {
    v("openFreeBtn", openFreeBtn);
    v("openAdsBtn", openAdsBtn);
    v("closedState", closedState);
    v("openedState", openedState);
    v("opened", opened);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnFreeClicked();
  void AskToOpen(bool byAdvert);

  engine::Ref<framework::AnimatedButton> openFreeBtn;
  engine::Ref<RewardedButton> openAdsBtn;
  engine::Ref<engine::RectTransform> closedState;
  engine::Ref<engine::RectTransform> openedState;
  engine::ActionList opened;
  bool isOpened_ = false;
  OpenCallback openCallback;
};

}  // namespace game
