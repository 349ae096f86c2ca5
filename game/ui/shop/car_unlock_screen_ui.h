#pragma once
// The reveal popup over the offer after a car was bought: its name, its spec bars and the car in
// its own preview scene with the player's selected skin, tyres and neon. It does not hide itself:
// the caller's completion does.
#include <memory>

#include "engine/resources/action_list.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/utils/callback.h"
#include "framework/ui/animated_button.h"
#include "game/ui/render_scenes/render_scene_loader.h"
#include "game/ui/shop/shop_preview.h"
#include "game/ui/widgets/car_spec_value_panel.h"
#include "game/ui/ui_window_parameters.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

struct CarUnlockScreenUIParameters : UIWindowParameters {
  int carId = 0;
  framework::Callback<void()> onFinish;
};

class CarUnlockScreenUI : public UIAnimatedWindowBase {
 public:
  void InitInternal() override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;
  void ShowedCallback() override;
  void Hide() override;
  using UIAnimatedWindowBase::Hide;

  // Before the first showing; without one the popup shows renderLoader's scene in previewImage.
  void SetPreviewScene(std::shared_ptr<ICarRevealPreviewScene> scene) { previewScene = std::move(scene); }
  engine::RawImage* PreviewImage() const { return previewImage.get(); }
  CarSpecValuePanel* SpecPanel() const { return specPanel.get(); }
  const std::string& CarText() const;

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("backBtn", backBtn);
    v("renderLoader", renderLoader);
    v("previewImage", previewImage);
    v("carTxt", carTxt);
    v("specPanel", specPanel);
    v("onShown", onShown);
  }

 protected:
  void Update() override;

 private:
  void OnRenderLoadFinish();
  void Finish();

  engine::Ref<framework::AnimatedButton> backBtn;
  engine::Ref<RenderSceneLoader> renderLoader;
  engine::Ref<engine::RawImage> previewImage;
  engine::Ref<engine::TextLabel> carTxt;
  engine::Ref<CarSpecValuePanel> specPanel;
  engine::ActionList onShown;
  std::shared_ptr<CarUnlockScreenUIParameters> windowParameters;
  std::shared_ptr<ICarRevealPreviewScene> previewScene;
  bool finished_ = false;
};

}  // namespace game
