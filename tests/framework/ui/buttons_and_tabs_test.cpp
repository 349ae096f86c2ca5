/*
 * Builds small canvases in code and taps them to test animated buttons, tab widgets and the
 * active/inactive image switch. A tap travels from the input queue through the raycast to the
 * component, and the tests record in vectors what comes out and in which order. For buttons that
 * is the hook, the event, the haptic pulse and the end of the animation. For tabs it is the ids
 * raised by TabSelected. Positions on the canvas count from its centre, which is {540, 960} on the
 * screen.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component_registry.h"
#include "engine/resources/asset_roots.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "framework/ui/animated_button.h"
#include "framework/ui/graphic_state_switcher.h"
#include "framework/ui/play_haptic_on_button_click.h"
#include "framework/ui/tab_widget.h"
#include "framework/ui/ui_widget_components.h"
#include "sdk/haptics/haptics.h"
#include "tests/framework/ui/widgets_fixture.h"

namespace {

using engine::Vector2;

// Records the order of its own click hook against the Clicked subscribers.
class ProbeButton final : public framework::AnimatedButton {
 public:
  void OnClick() override { order->push_back("OnClick"); }
  // Set after AddComponent, which creates the button without arguments, and needed before the
  // first click, since OnClick uses it unchecked.
  std::vector<std::string>* order = nullptr;
};

class AnimatedButtonTest : public test::WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    framework::RegisterUiWidgetComponents();  // the animation event calls the completion by name
    engine::ComponentRegistry::Register<ProbeButton, framework::AnimatedButton>("ProbeButton");
    sdk::Haptics::SetBackend(std::make_unique<sdk::RecordingHapticsBackend>(pulses));
  }
  void TearDown() override {
    // The recording backend writes into pulses, a member of this fixture, so it has to go before
    // the fixture does.
    sdk::Haptics::SetBackend(nullptr);
    WidgetsTest::TearDown();
  }

  ProbeButton& MakeButton() {
    engine::Canvas& canvas = MakeCanvas();
    engine::Image& image = MakeImage(canvas, "Play", {0, 0}, {300, 120});
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer& layer = controller->AddLayer("Base");
    layer.AddState("Idle", 1.0f, true);
    // The event time is a fraction of the state, so 1.0 is its end, 0.2 s after the click. The
    // name is looked up as text and must match the registered one letter for letter.
    layer.AddState("Click", 0.2f).AddEvent(1.0f, "OnClickAnimationCompletedCallbeck");
    animator = image.gameObject().AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* button = image.gameObject().AddComponent<ProbeButton>();
    button->order = &order;
    button->SetAnimator(animator);
    // Has to match the state added above, or a click would not lead to it.
    button->clickAnimationProperty().propertyName = "Click";
    button->Clicked.Subscribe([this] { order.push_back("Clicked"); });
    button->ClickAnimationCompleted.Subscribe([this] { order.push_back("ClickAnimationCompleted"); });
    image.gameObject().AddComponent<framework::PlayHapticOnButtonClick>();
    Frame();
    return *button;
  }
  bool InState(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

  engine::Animator* animator = nullptr;
  std::vector<std::string> order;
  std::vector<sdk::HapticType> pulses;
};

TEST_F(AnimatedButtonTest, AClickAnimatesThenCallsOnClickThenClickedAndTheAnimationsEndReports) {
  MakeButton();
  Tap({540, 960});
  EXPECT_TRUE(InState("Click"));
  // Only the two immediate reports are in yet. The third waits for the animation event, which the
  // 20 frames below leave time for.
  EXPECT_EQ((std::vector<std::string>{"OnClick", "Clicked"}), order);
  EXPECT_EQ(std::vector<sdk::HapticType>{sdk::HapticType::LightImpact}, pulses);
  Frames(20);
  EXPECT_EQ((std::vector<std::string>{"OnClick", "Clicked", "ClickAnimationCompleted"}), order);
}

TEST_F(AnimatedButtonTest, ANonInteractableButtonNeitherAnimatesNorRaises) {
  ProbeButton& button = MakeButton();
  button.SetInteractable(false);
  Tap({540, 960});
  Frames(20);
  EXPECT_TRUE(InState("Idle"));
  EXPECT_TRUE(order.empty());

  button.SetInteractable(true);
  // Drops the subscribers of the button's events. OnClick is a virtual method and not a
  // subscription, so it still runs.
  button.ClearAllEventsSubscriptions();
  Tap({540, 960});
  EXPECT_EQ(std::vector<std::string>{"OnClick"}, order) << "the subscribers are gone, the hook stays";
}

struct Page {
  int id = 0;
  // Lets a tab be found by its value: SelectTab(Page{11}) has to match the page given to AddTab.
  bool operator==(const Page&) const = default;
};

class PageTabButton final : public framework::TabButton<Page> {};
class PageTabs final : public framework::TabWidget<PageTabButton, Page> {};

class TabWidgetTest : public test::WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    // The tab template is built in code and loaded below by the same name. The image gives the
    // button an area that can be hit.
    engine::Template::RegisterBuilder("Tests/PageTab", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
      root.AddComponent<engine::Image>();
      root.AddComponent<PageTabButton>();
    });
    engine::Canvas& canvas = MakeCanvas();
    tabs = test::MakeRect(canvas, "Tabs", {0, 0}, {1000, 100}).gameObject().AddComponent<PageTabs>();
    // Set before any AddTab, which makes its buttons from this template.
    tabs->SetTabButtonTemplate(store.Load<engine::Template>("Tests/PageTab"));
    tabs->TabSelected.Subscribe([this](Page page) { selected.push_back(page.id); });
  }

  engine::ResourceStore store{engine::AssetRoots::Find()};
  PageTabs* tabs = nullptr;
  std::vector<int> selected;
};

TEST_F(TabWidgetTest, TheFirstTabIsSelectedQuietlyAndAClickSelectsOnce) {
  for (int i = 0; i < 3; ++i) {
    tabs->AddTab("Tab " + std::to_string(i), Page{10 + i});
    // Places the tabs at x = -300, 0 and 300. They are 200 wide, so none overlaps another and a
    // tap hits just one.
    tabs->buttons().back()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-300.0f + 300.0f * i, 0.0f});
  }
  ASSERT_EQ(3u, tabs->buttons().size());
  EXPECT_EQ(0, tabs->currentlySelectedTabIndex());
  EXPECT_TRUE(tabs->buttons()[0]->IsSelected());
  EXPECT_FALSE(tabs->buttons()[1]->IsSelected());
  EXPECT_FALSE(tabs->buttons()[2]->IsSelected());
  EXPECT_EQ(2, tabs->buttons()[2]->tabIndex());
  EXPECT_TRUE(selected.empty()) << "the first tab is selected without an event";

  Frame();
  // x = 840 is the centre of the third tab, whose page id is 12.
  Tap({540 + 300, 960});
  EXPECT_EQ(std::vector<int>{12}, selected);
  EXPECT_FALSE(tabs->buttons()[0]->IsSelected());
  EXPECT_TRUE(tabs->buttons()[2]->IsSelected());
  Tap({540 + 300, 960});
  EXPECT_EQ(std::vector<int>{12}, selected) << "the current tab again raises nothing";

  // An int selects by index and a Page by value. Page 11 is the second tab and raises its id;
  // index 7 and page 99 match nothing and leave the selection as it is.
  tabs->SelectTab(Page{11});
  tabs->SelectTab(7);
  tabs->SelectTab(Page{99});
  EXPECT_EQ((std::vector<int>{12, 11}), selected);

  tabs->SetEnabled(false);
  EXPECT_EQ(-1, tabs->currentlySelectedTabIndex());
  EXPECT_FALSE(tabs->buttons()[1]->IsSelected());
  tabs->SetEnabled(true);
  // Page 11 was also the last one raised. It is raised again because disabling put the index back
  // to -1, so this is not a repeat of the current tab.
  tabs->SelectTab(1);
  EXPECT_EQ((std::vector<int>{12, 11, 11}), selected) << "after disabling, no tab is current";
}

TEST_F(TabWidgetTest, PressedAndReleasedColoursGoToTheCurrentSets) {
  tabs->AddTab("Only", Page{1});
  PageTabButton& button = *tabs->buttons()[0];
  auto* graphic = button.GetComponent<engine::Image>();
  // Each entry holds a graphic, its colour at rest and its colour while pressed. The button uses
  // the selected list or the normal one, depending on its state.
  button.selectedSets().push_back({graphic, engine::Color::green, engine::Color::red});
  button.normalSets().push_back({graphic, engine::Color::white, engine::Color::black});
  // AddTab has already selected this tab, but at that time the lists were empty. Selecting it
  // again applies the colours.
  button.ToggleSelectionState(true);
  EXPECT_EQ(engine::Color::green, graphic->color());
  Frame();
  // Press and release are queued one by one, each followed by a frame that handles it, so that the
  // pressed colour can be seen in between.
  input.Add(Now(), engine::InputEvent::FingerDown(1, {540, 960}));
  Frame();
  EXPECT_EQ(engine::Color::red, graphic->color());
  input.Add(Now(), engine::InputEvent::FingerUp(1, {540, 960}));
  Frame();
  EXPECT_EQ(engine::Color::green, graphic->color());
  button.ToggleSelectionState(false);
  EXPECT_EQ(engine::Color::white, graphic->color());
}

}  // namespace

namespace {

class StateSwitcherTest : public test::WidgetsTest {};

// SetState changes two things together, the sprite and whether the image takes raycasts. In the
// inactive state a raycast at its centre has to find nothing.
TEST_F(StateSwitcherTest, TheInactiveLookTakesNoHits) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = MakeImage(canvas, "Lock", {0, 0}, {100, 100});
  auto* switcher = image.gameObject().AddComponent<framework::ImageInteractionStateAndSpriteSwitcher>();
  switcher->SetTargetGraphic(&image);
  // The sprites differ only in their names, which is how the checks below tell them apart.
  switcher->activeStateImageParameters.spriteAsset = std::make_shared<engine::Sprite>(engine::Sprite{"open", nullptr, {}, {}});
  switcher->inactiveStateImageParameters.spriteAsset = std::make_shared<engine::Sprite>(engine::Sprite{"locked", nullptr, {}, {}});
  switcher->SetState(false);
  EXPECT_FALSE(image.raycastTarget());
  EXPECT_EQ("locked", image.sprite()->name);
  Frame();
  EXPECT_EQ(nullptr, Ui().Raycast({540, 960}));
  switcher->SetState(true);
  EXPECT_TRUE(image.raycastTarget());
  EXPECT_EQ("open", image.sprite()->name);
}

}  // namespace
