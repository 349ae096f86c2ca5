#pragma once
// The scene's windows: every window under `windowsLayer`, registered once by its exact class; one
// current screen; popups shown over it; tutorial overlays made from templates on demand. It is
// the flow's window controller while it lives: the flow's windows that stand under the layer open
// here, the others go to the controller that was current before it (the recording one), so a
// scene can hold real windows for some steps and stand-ins for the rest.
//
// A screen change waits for the old screen's hide; a newer change made meanwhile wins, and the
// waiting one is dropped.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/component_with_static_reference.h"
#include "game/data/types/tutorial_type.h"
#include "game/ui/not_enough_money_screen_ui_parameters.h"
#include "game/ui/window_controller.h"
#include "game/ui/windows/ui_window_base.h"

namespace game {

class UIController : public framework::ComponentWithStaticReference<UIController>, public IWindowController {
 public:
  using Action = std::function<void()>;
  // The scene's controller (IWindowController::Current() is the flow's, which may be another).
  using framework::ComponentWithStaticReference<UIController>::Current;

  engine::Camera* UICamera() const { return m_UICamera.get(); }

  // The window of exactly class T (not of a class derived from it); null when none.
  template <class T>
  T* GetWindow() const {
    return static_cast<T*>(FindWindow(typeid(T)));
  }
  // By registered component name ("StartScreenUI"); null when none.
  UIWindowBase* GetWindow(std::string_view className) const;

  template <class T>
  void ChangeScreenUITo(std::shared_ptr<UIWindowParameters> parameters, bool showEventIfAlreadyOpened) {
    ChangeScreenUITo(GetWindow<T>(), std::move(parameters), showEventIfAlreadyOpened);
  }
  void ChangeScreenUITo(UIWindowBase* newUI, std::shared_ptr<UIWindowParameters> parameters, bool showEventIfAlreadyOpened);

  // A missing window is logged and nothing opens.
  template <class T>
  void ShowPopup(std::shared_ptr<UIWindowParameters> windowParameters) {
    ShowPopup(GetWindow<T>(), NameOf(typeid(T)), std::move(windowParameters));
  }
  void ShowPopup(UIWindowBase* window, std::string_view name, std::shared_ptr<UIWindowParameters> windowParameters);

  UIWindowBase* CurrentUI() const { return currentUI.get(); }
  void HideCurrentScreenUI();

  void ShowStartScreenUI();
  void ShowNoMoneyPopup(NotEnoughMoneyScreenUIParameters::Mode mode, Action onFinish);
  void ShowStoreUI(Action onFinish);
  void ShowBossUnlockPopup(Action onFinish);

  void ShowTutorial(ETutorialType type);
  void HideTutorial(ETutorialType type);
  void ClearTutorialUIIfAny();

  // The flow's window controller.
  void ChangeScreenUITo(EWindow window, std::shared_ptr<UIWindowParameters> parameters, bool showEventIfAlreadyOpened) override;
  void Show(EWindow window, std::shared_ptr<UIWindowParameters> parameters) override;

  void SetWindowsLayer(engine::Ref<engine::RectTransform> layer) { windowsLayer = std::move(layer); }
  void SetTutorialsLayer(engine::Ref<engine::RectTransform> layer) { tutorialsLayer = std::move(layer); }

  template <class V>
  void visit(V& v) {
    v("m_UICamera", m_UICamera);
    v("windowsLayer", windowsLayer);
    v("tutorialsLayer", tutorialsLayer);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static std::string NameOf(std::type_index type);
  UIWindowBase* FindWindow(std::type_index type) const;
  void RegisterWindows();
  void SwitchTo(UIWindowBase* newUI, const std::shared_ptr<UIWindowParameters>& parameters);
  void ShowPopupNamed(std::string_view name, std::shared_ptr<UIWindowParameters> parameters);
  void HidePopupNamed(std::string_view name) const;
  // The popup's own hide first, then the caller's callback.
  Action HidePopupThen(std::string_view name, Action then);

  engine::Ref<engine::Camera> m_UICamera;
  engine::Ref<engine::RectTransform> windowsLayer;
  engine::Ref<engine::RectTransform> tutorialsLayer;
  engine::Ref<UIWindowBase> currentUI;
  engine::Ref<UIWindowBase> activeTutorialWindow;
  std::map<std::type_index, engine::Ref<UIWindowBase>> windowToWindowTypeMap;
  std::map<std::string, engine::Ref<UIWindowBase>, std::less<>> windowsByName_;
  std::map<ETutorialType, engine::Ref<UIWindowBase>> loadedTutorials;
  IWindowController* fallback_ = nullptr;  // the controller before this one; back in place when this goes
  // Each change counts up; a switch waiting for a hide runs only if no change came after it.
  unsigned changeRequest_ = 0;
  bool registered_ = false;
};

}  // namespace game
