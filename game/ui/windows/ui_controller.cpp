/*
 * Keeps the scene's windows, indexed by class and by registered name, and runs three kinds of
 * display: one current screen, popups above it, and tutorial overlays made from templates.
 * OnCreate fills both indexes from the children of windowsLayer; lookups find nothing before that.
 * A screen change hides the old screen and shows the new one from the hide callback, where
 * changeRequest_ tells whether a later request has replaced it. Popup methods pack a parameters
 * record whose callbacks hide the popup and continue. Windows the scene lacks go to the controller
 * that was current before.
 */
#include "game/ui/windows/ui_controller.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "game/data/profile/player_profile.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/level/start_screen.h"
#include "game/ui/boss_unlock_screen_ui_parameters.h"
#include "game/ui/store_screen_ui_parameters.h"
#include "game/ui/windows/tutorial_window_base.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {
namespace {

constexpr std::string_view kTutorialsFolder = "UI/Tutorials/";

bool AnyLevelPlayed() {
  const PlayerProfile* profile = PlayerProfile::Current();
  return profile != nullptr && profile->CompletedLevelsCount() > 0;
}

}  // namespace

void UIController::OnCreate() {
  ComponentWithStaticReference<UIController>::OnCreate();
  if (IsOtherInstanceExists()) return;
  RegisterWindows();
  // The earlier controller takes windows this scene lacks. Keeping itself here would make the
  // fallback calls in ChangeScreenUITo and Show recurse without end.
  if (IWindowController::Current() != this) fallback_ = IWindowController::Current();
  IWindowController::SetCurrent(this);
}

void UIController::OnDestroy() {
  if (IWindowController::Current() == this) IWindowController::SetCurrent(fallback_);
}

void UIController::RegisterWindows() {
  if (registered_) return;
  registered_ = true;
  windowToWindowTypeMap.clear();
  windowsByName_.clear();
  loadedTutorials.clear();
  if (!windowsLayer) return;
  const engine::Transform& layer = windowsLayer->gameObject().transform();
  for (int i = 0; i < layer.childCount(); ++i) {
    auto* window = layer.GetChild(i)->gameObject().GetComponent<UIWindowBase>();
    if (window == nullptr) continue;
    // typeid on a polymorphic object gives its concrete class, so FindWindow needs the exact type
    // and does not match a base class. If two children share a class, the later one replaces the
    // earlier.
    windowToWindowTypeMap[typeid(*window)] = window;
    if (const engine::ComponentType* type = engine::ComponentRegistry::Of(*window)) windowsByName_[type->name()] = window;
    if (auto* animated = dynamic_cast<UIAnimatedWindowBase*>(window)) animated->EnsureInit();
  }
}

std::string UIController::NameOf(std::type_index type) {
  const engine::ComponentType* registered = engine::ComponentRegistry::Find(type);
  return registered != nullptr ? registered->name() : std::string(type.name());
}

UIWindowBase* UIController::FindWindow(std::type_index type) const {
  const auto found = windowToWindowTypeMap.find(type);
  return found != windowToWindowTypeMap.end() ? found->second.get() : nullptr;
}

UIWindowBase* UIController::GetWindow(std::string_view className) const {
  const auto found = windowsByName_.find(className);
  return found != windowsByName_.end() ? found->second.get() : nullptr;
}

void UIController::ChangeScreenUITo(UIWindowBase* newUI, std::shared_ptr<UIWindowParameters> parameters,
                                    bool showEventIfAlreadyOpened) {
  UIWindowBase* current = currentUI.get();
  if (current == nullptr) {
    ++changeRequest_;
    currentUI = newUI;
    if (newUI != nullptr) {
      newUI->Show(std::move(parameters));
      newUI->SetupCamera();
    }
    return;
  }
  // Asking for the current screen again does nothing unless the flag is set; then a shown screen
  // is hidden and shown afresh with the new parameters.
  if (newUI == current && !showEventIfAlreadyOpened) return;
  // Say the change from A to B takes number 7, and animated window A is still hiding when C is
  // asked for. That call takes 8, finds A no longer shown and switches to C at once; when A's hide
  // ends, B's callback compares 7 with 8 and stops.
  const unsigned request = ++changeRequest_;
  if (newUI != nullptr) newUI->SetupCamera();
  if (!current->IsShowed()) {
    SwitchTo(newUI, parameters);
    return;
  }
  engine::Ref<UIWindowBase> target = newUI;
  // A null target in the callback can mean a change to no screen or a screen destroyed meanwhile;
  // this flag tells them apart, and only the first goes on to SwitchTo.
  const bool hadTarget = newUI != nullptr;
  engine::Ref<UIController> self = this;
  current->Hide([self, target, hadTarget, parameters = std::move(parameters), request] {
    if (!self || self->changeRequest_ != request) return;  // a newer change took over
    if (hadTarget && !target) return;                        // the new screen is gone
    self->SwitchTo(target.get(), parameters);
  });
}

void UIController::SwitchTo(UIWindowBase* newUI, const std::shared_ptr<UIWindowParameters>& parameters) {
  // Set before Show, so that a screen change requested from inside Show sees the new screen as
  // current and is not overwritten afterwards.
  currentUI = newUI;
  if (newUI != nullptr) newUI->Show(parameters);
}

void UIController::ShowPopup(UIWindowBase* window, std::string_view name, std::shared_ptr<UIWindowParameters> windowParameters) {
  if (window == nullptr) {
    engine::Log::Error(engine::Format("[UIController] No window {0} to show as a popup", name));
    return;
  }
  window->Show(std::move(windowParameters));
}

void UIController::HideCurrentScreenUI() {
  if (UIWindowBase* current = currentUI.get()) {
    // Cancels a change still waiting for a hide to end; otherwise its callback could bring up a
    // screen after this call cleared it.
    ++changeRequest_;
    current->Hide();
    currentUI = nullptr;
  }
}

// The game:: qualifier picks the free function; without it the member would call itself.
void UIController::ShowStartScreenUI() { game::ShowStartScreenUI(); }

void UIController::ShowPopupNamed(std::string_view name, std::shared_ptr<UIWindowParameters> parameters) {
  ShowPopup(GetWindow(name), name, std::move(parameters));
}

void UIController::HidePopupNamed(std::string_view name) const {
  if (UIWindowBase* window = GetWindow(name)) window->Hide();
}

// Builds a popup's closing step: it starts the hide and runs the continuation straight after,
// without waiting for the hide animation. The name is copied into a string because the caller's
// view may be gone when the callback runs.
UIController::Action UIController::HidePopupThen(std::string_view name, Action then) {
  engine::Ref<UIController> self = this;
  return [self, name = std::string(name), then = std::move(then)] {
    if (self) self->HidePopupNamed(name);
    if (then) then();
  };
}

void UIController::ShowNoMoneyPopup(NotEnoughMoneyScreenUIParameters::Mode mode, Action onFinish) {
  auto parameters = std::make_shared<NotEnoughMoneyScreenUIParameters>();
  parameters->mode = mode;
  parameters->isStoreEnabled = AnyLevelPlayed();
  // Copied rather than moved, as the store route below needs onFinish too: if the player goes to
  // the store, it runs when the store finishes instead of here.
  parameters->onFinish = HidePopupThen("NotEnoughMoneyScreenUI", onFinish);
  engine::Ref<UIController> self = this;
  parameters->onGoStore = [self, onFinish] {
    if (!self) return;
    self->HidePopupNamed("NotEnoughMoneyScreenUI");
    self->ShowStoreUI(onFinish);
  };
  ShowPopupNamed("NotEnoughMoneyScreenUI", std::move(parameters));
}

void UIController::ShowStoreUI(Action onFinish) {
  auto parameters = std::make_shared<StoreScreenUIParameters>();
  parameters->onFinish = HidePopupThen("StoreScreenUI", std::move(onFinish));
  ShowPopupNamed("StoreScreenUI", std::move(parameters));
}

void UIController::ShowBossUnlockPopup(Action onFinish) {
  auto parameters = std::make_shared<BossUnlockScreenUIParameters>();
  parameters->boss = BossFightHelper::CurrentBoss();
  parameters->rewardAmount = BossFightHelper::CurrencyReward();
  parameters->onFinish = HidePopupThen("BossUnlockScreenUI", std::move(onFinish));
  ShowPopupNamed("BossUnlockScreenUI", std::move(parameters));
}

void UIController::ShowTutorial(ETutorialType type) {
  if (const auto loaded = loadedTutorials.find(type); loaded != loadedTutorials.end()) {
    if (UIWindowBase* window = loaded->second.get()) {
      if (!window->IsShowed()) window->Show(nullptr);
      return;
    }
    loadedTutorials.erase(loaded);  // destroyed after its hide: made again
  }
  const std::string_view name = GetTutorialWindowName(type);
  if (name.empty()) return;
  const std::string path = std::string(kTutorialsFolder) + std::string(name);
  const engine::TemplateHandle handle = engine::ResourceStore::Current().Load<engine::Template>(path);
  if (!handle) {
    engine::Log::Error(engine::Format("[UIController] No tutorial template at \"{0}\"", path));
    return;
  }
  engine::GameObject* object = handle->Instantiate(tutorialsLayer ? &tutorialsLayer->gameObject().transform() : nullptr);
  auto* window = object->GetComponent<UIWindowBase>();
  if (window == nullptr) {
    engine::Log::Error(engine::Format("[UIController] The tutorial template \"{0}\" has no window", path));
    engine::Destroy(object);
    return;
  }
  activeTutorialWindow = window;
  object->transform().SetAsLastSibling();
  window->Show(nullptr);
  loadedTutorials[type] = window;
}

void UIController::HideTutorial(ETutorialType type) {
  const auto loaded = loadedTutorials.find(type);
  if (loaded == loadedTutorials.end()) return;
  if (UIWindowBase* window = loaded->second.get(); window != nullptr && window->IsShowed()) window->Hide();
}

void UIController::ClearTutorialUIIfAny() {
  // Acts on the overlay made last; the reference reads null once that window has been destroyed.
  if (UIWindowBase* window = activeTutorialWindow.get()) window->Hide();
}

void UIController::ChangeScreenUITo(EWindow window, std::shared_ptr<UIWindowParameters> parameters,
                                    bool showEventIfAlreadyOpened) {
  if (UIWindowBase* real = GetWindow(WindowName(window))) {
    ChangeScreenUITo(real, std::move(parameters), showEventIfAlreadyOpened);
    return;
  }
  // A screen this scene does not hold: the real one in front goes, the stand-in takes the step.
  if (currentUI) ChangeScreenUITo(static_cast<UIWindowBase*>(nullptr), nullptr, false);
  if (fallback_ != nullptr)
    fallback_->ChangeScreenUITo(window, std::move(parameters), showEventIfAlreadyOpened);
  else
    engine::Log::Error(engine::Format("[UIController] No window {0} under the windows layer", WindowName(window)));
}

void UIController::Show(EWindow window, std::shared_ptr<UIWindowParameters> parameters) {
  if (UIWindowBase* real = GetWindow(WindowName(window))) {
    // Neither currentUI nor changeRequest_ is touched here, so a screen change in progress goes
    // on.
    real->Show(std::move(parameters));
    return;
  }
  if (fallback_ != nullptr)
    fallback_->Show(window, std::move(parameters));
  else
    engine::Log::Error(engine::Format("[UIController] No window {0} to show as a popup", WindowName(window)));
}

}  // namespace game
