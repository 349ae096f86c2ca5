#pragma once
// The garage: the chosen car in a 3D preview over four tabbed pages (cars, tyres, skins, neons).
// Set up once when the window is first made; it waits for the preview scene (at most
// kPreviewLoadTimeout seconds: a scene that never loads must not leave the garage dead), then
// builds the pages. Every showing rebuilds the grids from the saved records and jumps once to
// the first new item. Leaving applies the saved car and look to the player's race car and opens
// the start screen.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/ui/animated_button.h"
#include "game/ui/garage/garage_car_preview.h"
#include "game/ui/garage/garage_page.h"
#include "game/ui/widgets/switch_buttons_group.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class GarageScreenUI : public UIAnimatedWindowBase {
 public:
  static constexpr int CAR_PAGE = 0;
  static constexpr int TIRE_PAGE = 1;
  static constexpr int SKIN_PAGE = 2;
  static constexpr int NEON_PAGE = 3;
  static constexpr int kPageCount = 4;
  static constexpr float kAutoScrollDuration = 1.0f;
  static constexpr float kPreviewLoadTimeout = 5.0f;  // unscaled seconds

  void Show(std::shared_ptr<UIWindowParameters> parameters) override;
  void HiddenCallback() override;

  void RebuildAll();
  void ResetToDefaultSelection();
  // Starts the set-up again.
  void Initialize();

  bool IsInitialized() const { return initialized; }
  GaragePage* Page(int index) const;
  GarageCarPreview* CarPreview() const { return carPreview.get(); }
  SwitchButtonsGroup* TabGroup() const { return tabGroup.get(); }
  framework::AnimatedButton* BackButton() const { return backButton.get(); }
  int CurrentPage() const { return currentPage_; }

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("backButton", backButton);
    v("carPreview", carPreview);
    v("tabGroup", tabGroup);
    v("pages", pages);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine SetUpRoutine();
  bool HasAllPages() const;
  void Finish();
  void SetPage(int index);
  void SetPageNoRefresh(int index);
  void AutoSetPageAndScroll();
  void SelectCar(int id);
  void SelectTire(int id);
  void SelectSkin(int id);
  void SelectNeon(int id);
  int seletedTireID() const { return pages[TIRE_PAGE]->SelectedId; }
  int seletedSkinID() const { return pages[SKIN_PAGE]->SelectedId; }
  int seletedNeonID() const { return pages[NEON_PAGE]->SelectedId; }

  engine::Ref<framework::AnimatedButton> backButton;
  engine::Ref<GarageCarPreview> carPreview;
  engine::Ref<SwitchButtonsGroup> tabGroup;
  std::vector<engine::Ref<GaragePage>> pages;
  bool justOpened = false;
  bool initialized = false;
  bool subscribed_ = false;
  int currentPage_ = CAR_PAGE;
  engine::RoutineHandle setUpRoutine_;
};

}  // namespace game
