/*
 * Gives window tests a canvas with two layers, test window classes and a UI controller, and
 * records what happens to each window in one global journal. SetUp registers the component types,
 * loads the shared animator controller and builds the layers. A test then adds windows, wires a
 * controller to the layers with MakeController, drives it and calls Settle to let the clips run
 * out. JournalWindow writes an entry at each step it overrides, so a test can compare the order of
 * events across windows as well as count them.
 */
#pragma once
// A windows layer on a screen canvas with windows of the test's own classes, each playing the
// game's show/hide animator controller, and a journal of what each window was asked and did.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_tweens.h"
#include "engine/resources/template_fields.h"
#include "game/ui/windows/ui_animated_window_base.h"
#include "game/ui/windows/ui_controller.h"
#include "game/ui/windows/window_components.h"
#include "tests/engine/ui/ui_fixture.h"

namespace test {

// Inline, so test files that include this header share one journal within a program. SetUp empties
// it, so entries from an earlier test don't leak into the next.
inline std::vector<std::string> g_Journal;

struct NamedParameters : game::UIWindowParameters {
  explicit NamedParameters(std::string name) : name(std::move(name)) {}
  std::string name;
};

class JournalWindow : public game::UIAnimatedWindowBase {
 public:
  std::string name;
  int applied = 0;
  int showed = 0;
  int hidden = 0;
  std::shared_ptr<game::UIWindowParameters> parameters;

  // Noted before the base runs, so "show" stands in the journal ahead of anything the base call
  // sets off.
  void Show(std::shared_ptr<game::UIWindowParameters> p) override {
    Note("show");
    UIAnimatedWindowBase::Show(std::move(p));
  }
  // Keeps the shared pointer itself, so a test can check that the very object it passed arrived.
  void ApplyWindowParameters(const std::shared_ptr<game::UIWindowParameters>& p) override {
    ++applied;
    parameters = p;
    Note("apply");
  }
  // The base goes first here, the reverse of HiddenCallback, so "showed" comes after whatever the
  // base does.
  void ShowedCallback() override {
    UIAnimatedWindowBase::ShowedCallback();
    ++showed;
    Note("showed");
  }
  // Noted first: the base runs the pending hide callback, which may show the next window.
  void HiddenCallback() override {
    ++hidden;
    Note("hidden");
    UIAnimatedWindowBase::HiddenCallback();
  }
  // Doesn't call the base: the journal entry takes the place of the base's camera work.
  void SetupCamera() override { Note("camera"); }
  // Gives "" both when no parameters were applied and when they are of another type, since
  // dynamic_cast yields null in either case.
  std::string ParametersName() const {
    auto* named = dynamic_cast<NamedParameters*>(parameters.get());
    return named != nullptr ? named->name : "";
  }

 private:
  // With the name "ScreenA" and the step "show" the entry reads "ScreenA.show".
  void Note(const char* what) const { g_Journal.push_back(name + "." + what); }
};

class ScreenA : public JournalWindow {};
class ScreenB : public JournalWindow {};
class ScreenC : public JournalWindow {};
class PopupP : public JournalWindow {};
class DerivedA : public ScreenA {};  // registered under its own class only
class StartScreenStub : public JournalWindow {};
class NoMoneyStub : public JournalWindow {};
class StoreStub : public JournalWindow {};

class WindowsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_Journal.clear();
    engine::RegisterUiComponents();
    engine::RegisterUiClipProperties();
    game::RegisterWindowComponents();
    engine::RegisterTemplateComponent<JournalWindow, game::UIAnimatedWindowBase>("JournalWindow");
    engine::RegisterTemplateComponent<ScreenA, JournalWindow>("ScreenA");
    engine::RegisterTemplateComponent<ScreenB, JournalWindow>("ScreenB");
    engine::RegisterTemplateComponent<ScreenC, JournalWindow>("ScreenC");
    engine::RegisterTemplateComponent<PopupP, JournalWindow>("PopupP");
    engine::RegisterTemplateComponent<DerivedA, ScreenA>("DerivedA");
    // The three stubs are registered under names that differ from their C++ classes, so a template
    // asking for "StartScreenUI" gets the stub.
    engine::RegisterTemplateComponent<StartScreenStub, JournalWindow>("StartScreenUI");
    engine::RegisterTemplateComponent<NoMoneyStub, JournalWindow>("NotEnoughMoneyScreenUI");
    engine::RegisterTemplateComponent<StoreStub, JournalWindow>("StoreScreenUI");
    controllerAsset = store.Load<engine::AnimatorController>("UI/Animations/Window");
    // A failed ASSERT leaves SetUp at once, so the root and both layers would stay null.
    ASSERT_TRUE(controllerAsset) << "the window animator controller ships in assets/UI/Animations";
    root = &MakeCanvas("UI");
    windowsLayer = &MakeRect(*root, "Windows", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    tutorialsLayer = &MakeRect(*root, "Tutorials", {0, 0}, {0, 0}, {0, 0}, {1, 1});
  }

  // A window under the windows layer, authored inactive, drawn over the ones made before it.
  template <class T>
  T& AddWindow(const char* name) {
    engine::RectTransform& rect = MakeRect(*windowsLayer, name, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    engine::GameObject& object = rect.gameObject();
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    // Incremented before use: the first window sorts at 1, the second at 2, which puts later
    // windows on top.
    canvas->SetSortingOrder(++sorting_);
    object.AddComponent<engine::GraphicRaycaster>();
    object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<engine::Animator>()->SetController(controllerAsset);
    T* window = object.AddComponent<T>();
    // Set only once AddComponent has returned, so an entry noted during that call would carry no
    // name.
    window->name = name;
    object.SetActive(false);
    return *window;
  }

  // The shipped window template "UI/Windows/<name>" under the windows layer, drawn over the ones
  // added before it.
  template <class T>
  T& AddShippedWindow(const std::string& name) {
    // Unlike AddWindow this sets neither the journal name nor a sorting order, so a test that
    // reads the journal has to name the window itself.
    const engine::TemplateHandle handle = store.Load<engine::Template>("UI/Windows/" + name);
    EXPECT_TRUE(handle) << name;
    engine::GameObject* object = handle->Instantiate(&windowsLayer->transform());
    T* window = object->GetComponent<T>();
    EXPECT_NE(nullptr, window) << name;
    return *window;
  }

  game::UIController& MakeController() {
    auto* object = engine::GameObject::Create("UIController");
    // The object stays inactive until both layers are set, so the controller already has them when
    // it is activated.
    object->SetActive(false);
    auto* controller = object->AddComponent<game::UIController>();
    controller->SetWindowsLayer(windowsLayer);
    controller->SetTutorialsLayer(tutorialsLayer);
    object->SetActive(true);
    return *controller;
  }

  // Long enough for any show or hide clip of the controller.
  void Settle() { Frames(30); }

  static bool InputOn(const game::UIAnimatedWindowBase& window) { return window.raycaster()->enabled(); }

  engine::ResourceStore store;
  std::shared_ptr<const engine::AnimatorController> controllerAsset;
  engine::Canvas* root = nullptr;
  engine::RectTransform* windowsLayer = nullptr;
  engine::RectTransform* tutorialsLayer = nullptr;

 private:
  // The last sorting order handed out by AddWindow. It starts at 0 in each test, as gtest builds a
  // new fixture object for each.
  int sorting_ = 0;
};

}  // namespace test
