/*
 * Keeps tab buttons and their data in two vectors that share an index, which is also the number
 * each button reports when clicked. A click runs from the button through the callback given in
 * Init to the widget, which releases the old button, marks the new one and then raises the event.
 * Buttons only paint themselves and report clicks; the widget decides which one is selected.
 * Disabling the widget clears the selection without an event.
 */
#pragma once
// A strip of tabs made from a button template: one tab is selected at a time, and selecting
// another raises TabSelected with its data. Game tab strips derive concrete types from these.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text_label.h"
#include "framework/events/game_event.h"

namespace framework {

// A graphic of a tab button and its colours when released and pressed.
struct GraphicColorSet {
  engine::Ref<engine::Graphic> targetGraphic;
  engine::Color normalColor = engine::Color::white;
  engine::Color pressedColor = engine::Color::white;

  template <class V>
  void visit(V& v) {
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
  }
};

template <typename T>
class TabButton : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler {
 public:
  T TabData{};
  bool IsSelected() const { return isSelected; }
  int tabIndex() const { return tabIndex_; }

  // Overwrites whatever an earlier Init left, but leaves the colours alone; ToggleSelectionState
  // does the painting.
  virtual void Init(const std::string& name, std::function<void(int)> onClickCallback, int index, T tabData) {
    if (engine::TextLabel* text = label.get()) text->SetText(name);
    tabIndex_ = index;
    onClick = std::move(onClickCallback);
    TabData = std::move(tabData);
    isSelected = false;
    // Activated last, so code that runs on activation already finds the index, callback and data
    // in place.
    gameObject().SetActive(true);
  }

  void ToggleSelectionState(bool selected) {
    isSelected = selected;
    if (engine::GameObject* toggle = toggleOnSelection.get()) toggle->SetActive(selected);
    // The set is switched before painting, because Paint reads its colours through this pointer.
    currentColorSets = selected ? &selectedColorSets : &normalColorSets;
    Paint(false);
  }

  void OnPointerDown(engine::PointerEventData&) override { Paint(true); }
  void OnPointerUp(engine::PointerEventData&) override { Paint(false); }
  void OnPointerClick(engine::PointerEventData&) override {
    if (onClick) onClick(tabIndex_);
  }

  std::vector<GraphicColorSet>& normalSets() { return normalColorSets; }
  std::vector<GraphicColorSet>& selectedSets() { return selectedColorSets; }
  void SetLabel(engine::Ref<engine::TextLabel> text) { label = std::move(text); }
  void SetToggleOnSelection(engine::Ref<engine::GameObject> object) { toggleOnSelection = std::move(object); }

  template <class V>
  void visit(V& v) {
    v("label", label);
    v("toggleOnSelection", toggleOnSelection);
    v("normalColorSets", normalColorSets);
    v("selectedColorSets", selectedColorSets);
  }

 private:
  void Paint(bool pressed) {
    if (currentColorSets == nullptr) return;
    // Both lists hold a released and a pressed colour, so a selected tab also reacts to being held
    // down. Graphics that are missing are skipped.
    for (const GraphicColorSet& set : *currentColorSets)
      if (engine::Graphic* graphic = set.targetGraphic.get()) graphic->SetColor(pressed ? set.pressedColor : set.normalColor);
  }

  engine::Ref<engine::TextLabel> label;
  engine::Ref<engine::GameObject> toggleOnSelection;
  std::vector<GraphicColorSet> normalColorSets;
  std::vector<GraphicColorSet> selectedColorSets;
  // Points at one of the two vectors above, not at their elements, so the lists may grow after it
  // is set. Null until the first ToggleSelectionState, and until then presses change no colours.
  std::vector<GraphicColorSet>* currentColorSets = nullptr;
  int tabIndex_ = 0;
  std::function<void(int)> onClick;
  bool isSelected = false;
};

template <typename TButton, typename TData>
class TabWidget : public engine::Component {
 public:
  GameEvent<TData> TabSelected;

  int currentlySelectedTabIndex() const { return currentlySelectedTabIndex_; }
  const std::vector<engine::Ref<TButton>>& buttons() const { return tabButtons; }
  const std::vector<TData>& data() const { return tabsData; }

  void SetTabButtonTemplate(engine::TemplateHandle buttonTemplate) { tabButtonTemplate_ = std::move(buttonTemplate); }
  void SetTabButtonsParent(engine::Ref<engine::Transform> parent) { m_TabButtonsParent = std::move(parent); }

  // A new tab from the button template; the first one added is selected without TabSelected.
  virtual void AddTab(const std::string& tabName, TData tabData) {
    TButton* button = InstantiateButton();
    // Leaving before either vector is touched keeps them the same length, so an index stays valid
    // for both.
    if (button == nullptr) return;
    // The size before the push is the new tab's index: with two tabs present, the third gets 2.
    const int index = static_cast<int>(tabButtons.size());
    engine::Ref<TabWidget> self(this);  // a button may outlive the widget
    // The data is copied into the button here because the original is moved into tabsData below.
    // The callback skips the range check: tabs are never removed, so an index handed out stays
    // valid.
    button->Init(tabName, [self](int clicked) { if (self) self->SelectTabByIndex(clicked); }, index, tabData);
    tabButtons.push_back(button);
    tabsData.push_back(std::move(tabData));
    if (index == 0) {
      // Set directly, since SelectTabByIndex would raise the event.
      currentlySelectedTabIndex_ = 0;
      button->ToggleSelectionState(true);
    }
  }

  // Selects the first tab whose data compares equal, so later duplicates can be reached only by
  // index or click. No match leaves the selection as it was.
  void SelectTab(const TData& tabData) {
    for (size_t i = 0; i < tabsData.size(); ++i) {
      if (tabsData[i] == tabData) {
        SelectTabByIndex(static_cast<int>(i));
        return;
      }
    }
  }
  void SelectTab(int index) {
    // The range is checked here because SelectTabByIndex reads tabsData without checking.
    if (index >= 0 && index < static_cast<int>(tabButtons.size())) SelectTabByIndex(index);
  }

  template <class V>
  void visit(V& v) {
    v("m_TabButtonsParent", m_TabButtonsParent);
    // The template is visited as a path; the handle loaded from it is not a field.
    v("tabButtonTemplate", tabButtonTemplatePath);
  }

 protected:
  void OnDisable() override {
    if (TButton* current = Current()) current->ToggleSelectionState(false);
    // With no tab current, choosing the former one again counts as a change: if tab 2 was
    // selected, SelectTab(2) after this raises TabSelected once more.
    currentlySelectedTabIndex_ = -1;
  }

 private:
  TButton* Current() const {
    if (currentlySelectedTabIndex_ < 0 || currentlySelectedTabIndex_ >= static_cast<int>(tabButtons.size())) return nullptr;
    return tabButtons[static_cast<size_t>(currentlySelectedTabIndex_)].get();
  }

  void SelectTabByIndex(int index) {
    // Choosing the current tab again neither repaints it nor raises the event.
    if (index == currentlySelectedTabIndex_) return;
    if (TButton* current = Current()) current->ToggleSelectionState(false);
    // Changed between the two toggles because Current() reads it, and before the event so that a
    // handler asking for the selected index gets the new one.
    currentlySelectedTabIndex_ = index;
    if (TButton* selected = Current()) selected->ToggleSelectionState(true);
    TabSelected.Invoke(tabsData[static_cast<size_t>(index)]);
  }

  TButton* InstantiateButton() {
    // A handle that was set wins over the path. The path is loaded on first need and the result
    // kept for later tabs.
    if (tabButtonTemplate_ == nullptr && !tabButtonTemplatePath.empty() && engine::ResourceStore::Exists())
      tabButtonTemplate_ = engine::ResourceStore::Current().Load<engine::Template>(tabButtonTemplatePath);
    if (tabButtonTemplate_ == nullptr) {
      engine::Log::Error("TabWidget has no tab button template");
      return nullptr;
    }
    // Without a parent of their own, the buttons go under the widget itself.
    engine::Transform* parent = m_TabButtonsParent ? m_TabButtonsParent.get() : &transform();
    engine::GameObject* object = tabButtonTemplate_->Instantiate(parent);
    auto* button = object->GetComponent<TButton>();
    // The button component may sit below the template's root, so the children are searched when
    // the root has none.
    if (button == nullptr) button = object->template GetComponentInChildren<TButton>(true);
    if (button == nullptr) engine::Log::Error("TabWidget's tab button template has no tab button");
    return button;
  }

  std::vector<TData> tabsData;
  std::vector<engine::Ref<TButton>> tabButtons;
  int currentlySelectedTabIndex_ = -1;
  engine::Ref<engine::Transform> m_TabButtonsParent;
  std::string tabButtonTemplatePath;
  engine::TemplateHandle tabButtonTemplate_;
};

}  // namespace framework
