/*
 * Builds the UI root in code: a scaled canvas, two full-size layers, one inactive instance of each
 * window template, and last the controller over them. RegisterMainUiComponents has to run before
 * BuildMainUi, because the templates loaded there carry the component types it registers. A
 * template that fails to load or holds no window is logged and skipped, and the build goes on with
 * the others.
 */
#include "game/ui/main/main_ui.h"

#include <string>

#include "engine/anim/anim_components.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_tweens.h"
#include "framework/ui/adaptive_canvas_scaler.h"
#include "framework/ui/ui_widget_components.h"
#include "game/ui/boss/boss_components.h"
#include "game/ui/garage/garage_components.h"
#include "game/ui/hud/hud_components.h"
#include "game/ui/rewards/reward_components.h"
#include "game/ui/screens/screen_components.h"
#include "game/ui/season_pass/season_pass_components.h"
#include "game/ui/shop/shop_components.h"
#include "game/ui/upgrade/upgrade_components.h"
#include "game/ui/widgets/widget_components.h"
#include "game/ui/windows/ui_controller.h"
#include "game/ui/windows/ui_window_base.h"
#include "game/ui/windows/window_components.h"

namespace game {
namespace {

constexpr engine::Vector2 kReferenceResolution{1080.0f, 1920.0f};

// Anchors on the parent's opposite corners with a zero size delta make the layer exactly as large
// as its parent, whatever the screen size.
engine::RectTransform& StretchedLayer(engine::Transform& parent, const char* name) {
  auto* rect = engine::GameObject::Create(name, &parent)->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  return *rect;
}

// Instances join the layer in call order, which decides the window that draws on top.
void AddWindow(std::string_view path, engine::RectTransform& layer) {
  const engine::TemplateHandle handle = engine::ResourceStore::Current().Load<engine::Template>(std::string(path));
  if (!handle) {
    engine::Log::Error(engine::Format("[MainUI] No window template at \"{0}\"", path));
    return;
  }
  engine::GameObject* object = handle->Instantiate(&layer.gameObject().transform());
  if (object->GetComponent<UIWindowBase>() == nullptr) {
    engine::Log::Error(engine::Format("[MainUI] The template \"{0}\" holds no window", path));
    // The instance already hangs under the layer here, so a wrong one has to be destroyed, not
    // just skipped.
    engine::Destroy(object);
    return;
  }
  object->SetActive(false);  // a window shows when it is asked to
}

}  // namespace

// The general UI, animation, widget and window types go in ahead of the feature screens. Some of
// these calls are repeated inside RegisterHudComponents, which does no harm.
void RegisterMainUiComponents() {
  engine::RegisterUiComponents();
  engine::RegisterUiClipProperties();
  engine::RegisterAnimComponents();
  framework::RegisterUiWidgetComponents();
  RegisterWindowComponents();
  RegisterWidgetComponents();
  RegisterScreenComponents();
  RegisterBossComponents();
  RegisterHudComponents();
  RegisterGarageComponents();
  RegisterShopComponents();
  RegisterSeasonPassComponents();
  RegisterUpgradeComponents();
  RegisterRewardComponents();
}

engine::GameObject* BuildMainUi(std::span<const std::string_view> windowTemplates) {
  engine::GameObject* root = engine::GameObject::Create(kMainUiName);
  root->AddComponent<engine::RectTransform>();
  // Tall phones fit the width, squarer screens the height, so nothing leaves the sides.
  auto* scaler = root->AddComponent<framework::AdaptiveCanvasScaler>();
  scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(kReferenceResolution);
  // Aspect is the long side over the short one, and the match value runs from 0 for width to 1 for
  // height. So 16:9, about 1.78, scales by width, and 4:3, about 1.33, by height.
  scaler->a_WidthHeightMatchValueByAspectData = {16.0f / 9.0f, 0.0f};
  scaler->b_WidthHeightMatchValueByAspectData = {4.0f / 3.0f, 1.0f};
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::GraphicRaycaster>();
  engine::RectTransform& windows = StretchedLayer(root->transform(), "Windows");
  // Created after the windows layer, so tutorials draw over the windows.
  engine::RectTransform& tutorials = StretchedLayer(root->transform(), "Tutorials");
  for (std::string_view path : windowTemplates) AddWindow(path, windows);

  // The controller finds the windows when it is made, so it comes last.
  engine::GameObject* controllerObject = engine::GameObject::Create("UIController", &root->transform());
  // The object stays inactive while the controller is added and given its layers. Activating it
  // afterwards lets its start-up code run with both layers set; on an active object that code
  // could run before the setters.
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<UIController>();
  controller->SetWindowsLayer(&windows);
  controller->SetTutorialsLayer(&tutorials);
  controllerObject->SetActive(true);
  return root;
}

}  // namespace game
