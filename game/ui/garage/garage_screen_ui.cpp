/*
 * Carries tab and item choices between the garage pages and the car preview. OnCreate subscribes
 * to the tabs and back button and starts a routine that points each page's OnSelect at a Select
 * method and then sets `initialized`. Until that flag is set RebuildAll does nothing, so a showing
 * that comes first leaves justOpened set for the routine's own RebuildAll to use. A tab change
 * runs SetPage, which activates one page and resets the selections, while an item pick comes back
 * through OnSelect to dress the car.
 */
#include "game/ui/garage/garage_screen_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/data/the.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/race/cars/player_car_actor.h"
#include "game/ui/windows/ui_controller.h"

namespace game {

void GarageScreenUI::OnCreate() {
  if (tabGroup) tabGroup->OnSelectionChange.Subscribe({this, &GarageScreenUI::SetPage});
  if (backButton) backButton->Clicked.Subscribe({this, &GarageScreenUI::Finish});
  subscribed_ = true;
  Initialize();
}

void GarageScreenUI::OnDestroy() {
  if (!subscribed_) return;
  if (tabGroup) tabGroup->OnSelectionChange.Unsubscribe({this, &GarageScreenUI::SetPage});
  if (backButton) backButton->Clicked.Unsubscribe({this, &GarageScreenUI::Finish});
  for (const auto& page : pages)
    if (page) page->OnSelect = nullptr;
}

void GarageScreenUI::Initialize() {
  // A set-up still waiting for the scene is stopped first, so two of them never wire the pages
  // side by side.
  StopRoutine(setUpRoutine_);
  setUpRoutine_ = StartRoutine(SetUpRoutine());
}

engine::Routine GarageScreenUI::SetUpRoutine() {
  if (carPreview) carPreview->Preload();
  float waited = 0.0f;
  // carPreview is tested again each frame because it may go away during the wait. Unscaled time
  // lets the limit run out even while game time is stopped; at 60 frames a second that is about
  // 300 passes.
  while (carPreview && carPreview->IsSceneLoading()) {
    if (waited >= kPreviewLoadTimeout) {
      engine::Log::Error("[GarageScreenUI] The car preview scene did not load; the garage opens without it.");
      break;
    }
    co_await engine::Wait::NextFrame();
    waited += engine::Time::unscaledDeltaTime();
  }
  // The indexing below relies on this check. Leaving here keeps `initialized` false, so the next
  // Show starts the set-up again.
  if (!HasAllPages()) {
    engine::Log::Error("[GarageScreenUI] The garage needs its four pages: cars, tyres, skins, neons.");
    co_return;
  }
  engine::Ref<GarageScreenUI> self = this;
  pages[CAR_PAGE]->OnSelect = [self](int id) { if (self) self->SelectCar(id); };
  pages[TIRE_PAGE]->OnSelect = [self](int id) { if (self) self->SelectTire(id); };
  pages[SKIN_PAGE]->OnSelect = [self](int id) { if (self) self->SelectSkin(id); };
  pages[NEON_PAGE]->OnSelect = [self](int id) { if (self) self->SelectNeon(id); };
  // Has to precede RebuildAll, which returns at once while this is false.
  initialized = true;
  RebuildAll();
}

bool GarageScreenUI::HasAllPages() const {
  if (static_cast<int>(pages.size()) != kPageCount) return false;
  for (const auto& page : pages)
    if (!page) return false;
  return true;
}

GaragePage* GarageScreenUI::Page(int index) const {
  return index >= 0 && index < static_cast<int>(pages.size()) ? pages[index].get() : nullptr;
}

void GarageScreenUI::Show(std::shared_ptr<UIWindowParameters> parameters) {
  UIAnimatedWindowBase::Show(std::move(parameters));
  justOpened = true;
  // A hide before the scene loaded ended the set-up with the window's object: start it again.
  if (!initialized && !IsRoutineRunning(setUpRoutine_)) Initialize();
  if (carPreview) carPreview->SetShown(true);
  RebuildAll();
}

void GarageScreenUI::HiddenCallback() {
  UIAnimatedWindowBase::HiddenCallback();
  if (carPreview) carPreview->SetShown(false);
}

void GarageScreenUI::Update() {
  if (BackKeyPressedOnTop()) Finish();
}

// The tab goes to the cars first and the automatic jump runs last, so a page chosen for a new item
// is the one left open.
void GarageScreenUI::RebuildAll() {
  if (!initialized) return;
  for (const auto& page : pages) page->RebuildAll();
  if (tabGroup) tabGroup->SetSelectionIndex(CAR_PAGE);
  if (justOpened) AutoSetPageAndScroll();
  justOpened = false;
}

void GarageScreenUI::ResetToDefaultSelection() {
  for (const auto& page : pages)
    if (page) page->SelectDefault();
}

void GarageScreenUI::Finish() {
  PlayerCarActor::ApplyCurrentCarUpgrades();
  if (UIController* controller = UIController::Current()) controller->ShowStartScreenUI();
}

// Leaves the selections alone, which lets the automatic jump hand their reset to its scroll. An
// index outside the list, such as -1 or 4 with four pages, changes nothing.
void GarageScreenUI::SetPageNoRefresh(int index) {
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  currentPage_ = index;
  if (tabGroup) tabGroup->SetSelectionForced(index);
  for (int i = 0; i < static_cast<int>(pages.size()); ++i)
    if (pages[i]) pages[i]->gameObject().SetActive(i == index);
  // A page laid out while hidden has no size yet: its fade is known once it shows.
  if (GaragePage* page = Page(index)) page->Invoke("RefreshFade", GaragePage::kRefreshFadeDelay);
}

void GarageScreenUI::SetPage(int index) {
  SetPageNoRefresh(index);
  ResetToDefaultSelection();
  // Tabs respond before the set-up has finished; such a press switches the page without rendering
  // it.
  if (initialized) {
    if (GaragePage* page = Page(index)) page->RefreshRenderAll();
  }
}

void GarageScreenUI::AutoSetPageAndScroll() {
  PlayerProfile* profile = The::PlayerProfile();
  if (profile == nullptr) return;
  if (profile->IsAnyNotViewedItemInShop()) {
    // The lowest page index wins: with new tyres and new neons, the tyre page opens at its first
    // new id. If no page lists one, the code falls through to the saved car.
    for (int i = 0; i < kPageCount; ++i) {
      const std::vector<int> fresh = pages[i]->ItemData().RecievedButNotViewedIDs();
      if (fresh.empty()) continue;
      SetPageNoRefresh(i);
      engine::Ref<GarageScreenUI> self = this;
      pages[i]->ScrollToItem(fresh.front(), kAutoScrollDuration, [self] {
        if (self) self->ResetToDefaultSelection();
      });
      return;
    }
  }
  SetPage(CAR_PAGE);
  pages[CAR_PAGE]->ScrollToItem(profile->SelectedCarID(), kAutoScrollDuration, nullptr);
}

void GarageScreenUI::SelectCar(int id) {
  // Every page learns the car even when there is no preview to dress.
  for (const auto& page : pages) page->SelectedCarId = id;
  if (!carPreview) return;
  carPreview->SetCar(id, UpgradeCarHelper::GetCarTierLevelCurrent(id));
  // Each failure is logged by the preview and ends the dressing.
  if (!carPreview->ApplyTire(seletedTireID())) return;
  if (!carPreview->ApplySkin(seletedSkinID())) return;
  carPreview->ApplyNeon(seletedNeonID());
}

void GarageScreenUI::SelectTire(int id) {
  if (carPreview) carPreview->ApplyTire(id);
}

void GarageScreenUI::SelectSkin(int id) {
  if (carPreview) carPreview->ApplySkin(id);
}

void GarageScreenUI::SelectNeon(int id) {
  if (carPreview) carPreview->ApplyNeon(id);
}

}  // namespace game
