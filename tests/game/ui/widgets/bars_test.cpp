/*
 * Builds small widgets from inline JSON templates, drives them through their public calls and
 * reads back what they leave in the scene: stick states, bar values, label text, scales and active
 * child objects. The BarsTest helpers serve the stick bar; the other widgets are built in the test
 * bodies. Timing matters throughout: a test runs frames where a widget finishes its work later,
 * and checks without one where the effect must be immediate.
 */
#include <gtest/gtest.h>

#include "engine/resources/template_fields.h"
#include "engine/ui/text_label.h"
#include "framework/values/float_range.h"
#include "framework/update/update_layer_extensions.h"
#include "game/ui/widgets/base_alert_marker_ui.h"
#include "game/ui/widgets/formatted_label.h"
#include "game/ui/widgets/progress_bar_widget_animation.h"
#include "game/ui/widgets/progress_stick_bar.h"
#include "game/ui/widgets/scale_by_resolution.h"
#include "tests/game/ui/widgets/widget_fixture.h"

namespace {

using State = game::ProgressStickItem::State;

class BarsTest : public test::GameWidgetsTest {
 protected:
  // The bar's own template names no stick, so the stick template has to be handed over before the
  // first SetValue. Each stick has one child per state (E, F, H, L), which lets a test see the
  // state through the active child.
  game::ProgressStickBar* MakeStickBar() {
    auto* bar = Build<game::ProgressStickBar>(R"({"template": {"name": "Sticks", "components": [
        {"type": "RectTransform"}, {"type": "ProgressStickBar"}]}})");
    bar->SetItemTemplate(engine::Template::Parse(R"({"template": {"name": "Stick", "components": [
        {"type": "RectTransform"},
        {"type": "ProgressStickItem", "fields": {"emptyState": ["e"], "fillState": ["f"], "highlightState": ["h"], "lockState": ["l"]}}],
        "children": [{"name": "E", "id": "e", "components": [{"type": "RectTransform"}]},
                     {"name": "F", "id": "f", "components": [{"type": "RectTransform"}]},
                     {"name": "H", "id": "h", "components": [{"type": "RectTransform"}]},
                     {"name": "L", "id": "l", "components": [{"type": "RectTransform"}]}]}})", "Test/Stick"));
    return bar;
  }
  // Covers hidden sticks too, so after the bar shrinks the result still has an entry for each
  // stick made.
  static std::vector<State> States(const game::ProgressStickBar& bar) {
    std::vector<State> states;
    for (const auto& item : bar.SpawnedItems()) states.push_back(item->CurrentState());
    return states;
  }
  static int Shown(const game::ProgressStickBar& bar) {
    int shown = 0;
    for (const auto& item : bar.SpawnedItems()) shown += item->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(BarsTest, SticksAreMadeOnDemandAndOnlyHiddenWhenTheBarShrinks) {
  game::ProgressStickBar* bar = MakeStickBar();
  bar->SetValue(3, 5);
  ASSERT_EQ(5u, bar->SpawnedItems().size());
  EXPECT_EQ((std::vector<State>{State::Fill, State::Fill, State::Fill, State::Empty, State::Empty}), States(*bar));
  EXPECT_EQ(5, Shown(*bar));
  const auto& first = bar->SpawnedItems()[0];
  EXPECT_TRUE(first->transform().Find("F")->gameObject().activeSelf());
  EXPECT_FALSE(first->transform().Find("E")->gameObject().activeSelf());

  // The list keeps its five sticks, so only the first two states are compared: 1 of 2 gives Fill,
  // then Empty.
  bar->SetValue(1, 2);
  EXPECT_EQ(5u, bar->SpawnedItems().size());
  EXPECT_EQ(2, Shown(*bar)) << "three hidden, none destroyed";
  EXPECT_EQ(State::Fill, States(*bar)[0]);
  EXPECT_EQ(State::Empty, States(*bar)[1]);

  // The value counts from 1, so 2 marks the stick at index 1, while 0 and 6 miss even the five
  // sticks made.
  bar->HighlightValue(2);
  EXPECT_EQ(State::Highlight, States(*bar)[1]);
  bar->HighlightValue(0);  // outside the bar: nothing
  bar->HighlightValue(6);
  // Locking reaches the three hidden sticks as well: all five report Lock.
  bar->LockAll();
  EXPECT_EQ(std::vector<State>(5, State::Lock), States(*bar));
  EXPECT_TRUE(first->transform().Find("L")->gameObject().activeSelf());

  // A Ref reads as false once its object is destroyed. It is taken before ClearAll because the
  // list element behind first is gone afterwards. No frame runs before the check, so a destroy put
  // off to the end of the frame would fail it.
  engine::Ref<game::ProgressStickItem> kept = first.get();
  bar->ClearAll();
  EXPECT_TRUE(bar->SpawnedItems().empty());
  EXPECT_FALSE(kept) << "destroyed at once";
}

TEST_F(BarsTest, AStickBarWithoutATemplateLogsAndMakesNothing) {
  auto* bar = Build<game::ProgressStickBar>(R"({"template": {"name": "Sticks", "components": [
      {"type": "RectTransform"}, {"type": "ProgressStickBar", "fields": {"itemPrefab": "UI/Missing/Stick"}}]}})");
  bar->SetValue(2, 4);
  EXPECT_TRUE(bar->SpawnedItems().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ProgressStickBar] No stick template at \"UI/Missing/Stick\""));
}

TEST_F(BarsTest, BarAnimationRunsItsValueAndARunOfNoLengthWritesTheEnd) {
  auto* bar = Build<framework::ProgressBarWidget>(R"({"template": {"name": "Bar", "components": [
      {"type": "RectTransform"}, {"type": "ProgressBarWidget"}]}})");
  auto animation = std::make_shared<game::ProgressBarWidgetAnimation>(bar);
  auto& layer = framework::GetUpdater(framework::EUpdateLayer::Animations);
  animation->Start(0.5f, std::make_shared<framework::FloatRange>(0.2f, 0.8f), layer, false);
  // Start itself writes the low end of the range; no frame has run yet.
  EXPECT_FLOAT_EQ(0.2f, bar->NormalizedValue());
  Frames(60);
  EXPECT_FLOAT_EQ(0.8f, bar->NormalizedValue());

  // With a length of 0, one frame must leave the bar at the end value 0.6, not at the start value
  // 0.1.
  animation->Start(0.0f, std::make_shared<framework::FloatRange>(0.1f, 0.6f), layer, false);
  Frame();
  EXPECT_FLOAT_EQ(0.6f, bar->NormalizedValue());
}

TEST_F(BarsTest, FormattedLabelFillsItsFormat) {
  auto* label = Build<game::FormattedLabel>(R"({"template": {"name": "Cups", "components": [
      {"type": "RectTransform"}, {"type": "TextLabel", "id": "text"},
      {"type": "FormattedLabel", "fields": {"labelTextFormat": "{0} / {1}", "labelTextComponent": "text"}}]}})");
  label->SetLabelTextArgs(3, 5);
  EXPECT_EQ("3 / 5", label->GetComponent<engine::TextLabel>()->text());
}

TEST_F(BarsTest, ScaleFollowsTheReferenceRectangleOnlyWhenItsSizeChanges) {
  auto* scaled = Build<game::ScaleByResolution>(R"({"template": {"name": "Scaled", "components": [
      {"type": "RectTransform"}, {"type": "ScaleByResolution", "fields": {"referenceRectTransform": "ref"}}],
      "children": [{"name": "Ref", "id": "ref", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300.7, "y": 200.2}}}]}]}})");
  Frame();
  // Fractions are cut, not rounded: 300.7 by 200.2 becomes 300 by 200, and z becomes 0.
  EXPECT_EQ(engine::Vector3(300, 200, 0), scaled->transform().localScale());
  // Overwriting the scale by hand shows whether the widget writes on each frame: if it did, 300 by
  // 200 would be back after the next one.
  scaled->transform().SetLocalScale({1, 1, 1});
  Frame();
  EXPECT_EQ(engine::Vector3(1, 1, 1), scaled->transform().localScale()) << "same size: left alone";
  scaled->transform().Find("Ref")->gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({640, 360});
  Frame();
  Frame();
  EXPECT_EQ(engine::Vector3(640, 360, 0), scaled->transform().localScale());
}

class TestMarker final : public game::BaseAlertMarkerUI {
 public:
  bool show = false;
  // The marker's condition, steered by the test: it sets show, then refreshes or enables the
  // marker so that the condition is read again.
  bool IsMarkerMustBeShowed() const override { return show; }
};

TEST_F(BarsTest, AlertMarkerShowsAndHidesThroughItsAnimations) {
  // The template refers to the component by this name, so the registration has to come before
  // Build.
  engine::RegisterTemplateComponent<TestMarker, game::BaseAlertMarkerUI>("TestMarker");
  auto* marker = Build<TestMarker>(R"({"template": {"name": "Alert", "id": "root", "active": false, "components": [
      {"type": "RectTransform"}, {"type": "Animator", "fields": {"controller": "UI/Animations/AlertMarker"}},
      {"type": "TestMarker", "fields": {"alertMarker": "marker", "m_Animator": "root"}}],
      "children": [{"name": "Marker", "id": "marker", "components": [{"type": "RectTransform"}]}]}})");
  engine::GameObject& markerObject = marker->transform().Find("Marker")->gameObject();
  marker->gameObject().SetActive(true);
  EXPECT_FALSE(markerObject.activeSelf()) << "nothing to show";

  marker->show = true;
  marker->RefreshMarkerState();
  EXPECT_TRUE(markerObject.activeSelf());
  auto* animator = marker->GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Showing"));

  marker->show = false;
  marker->RefreshMarkerState();
  EXPECT_TRUE(markerObject.activeSelf()) << "off only when the hiding animation ends";
  Frames(30);
  EXPECT_FALSE(markerObject.activeSelf());

  // Here show turns true while the object is off; the enable alone must then read it again and
  // play Showing, without another refresh.
  marker->gameObject().SetActive(false);
  marker->show = true;
  marker->RefreshMarkerState();  // inactive: waits for the next enable
  marker->gameObject().SetActive(true);
  EXPECT_TRUE(markerObject.activeSelf());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Showing"));
}

}  // namespace
