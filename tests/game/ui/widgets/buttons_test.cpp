/*
 * Checks button widgets from the outside: what they raise to subscribers, when they raise it and
 * which look they show. Most tests build one widget from a JSON template, subscribe, call Click
 * and compare what was recorded. The pointer-down test goes through the input queue and frames
 * instead. The rewarded button tests also depend on the publisher SDK's advert settings, which
 * live outside the test, so each one sets rewardedAvailable before it clicks.
 */
#include <gtest/gtest.h>

#include "engine/ui/pointer_events.h"
#include "game/ui/widgets/on_pointer_down_event_resender.h"
#include "game/ui/widgets/rewarded_button.h"
#include "game/ui/widgets/switch_buttons_group.h"
#include "game/ui/widgets/toggle_animated.h"
#include "game/ui/widgets/unlock_button.h"
#include "sdk/publisher/zunder.h"
#include "tests/game/ui/widgets/widget_fixture.h"

namespace {

// Calls the click handler directly with a default event, with no hit test, input queue or frame in
// between, so whatever the button does at once can be checked on the next line.
void Click(framework::AnimatedButton& button) {
  engine::PointerEventData data;
  button.OnPointerClick(data);
}

// T0's isSelected agrees with the group's selectionIndex of 0. T2 has no On or Off objects, so its
// selection can be read only from the button itself.
constexpr const char* kTabs = R"({"template": {"name": "Tabs", "components": [
  {"type": "RectTransform"},
  {"type": "SwitchButtonsGroup", "fields": {"buttons": ["t0", "t1", "t2"], "selectionIndex": 0}}],
  "children": [
    {"name": "T0", "id": "t0", "components": [{"type": "RectTransform"},
      {"type": "SelectableButton", "fields": {"isSelected": true, "selectedObj": "on0", "unselectedObj": "off0"}}],
     "children": [{"name": "On", "id": "on0", "components": [{"type": "RectTransform"}]},
                  {"name": "Off", "id": "off0", "components": [{"type": "RectTransform"}]}]},
    {"name": "T1", "id": "t1", "components": [{"type": "RectTransform"},
      {"type": "SelectableButton", "fields": {"selectedObj": "on1", "unselectedObj": "off1"}}],
     "children": [{"name": "On", "id": "on1", "components": [{"type": "RectTransform"}]},
                  {"name": "Off", "id": "off1", "components": [{"type": "RectTransform"}]}]},
    {"name": "T2", "id": "t2", "components": [{"type": "RectTransform"}, {"type": "SelectableButton"}]}
  ]}})";

class ButtonsTest : public test::GameWidgetsTest {};

TEST_F(ButtonsTest, TabGroupSelectsByClickAndRaisesOnlyForAChange) {
  auto* group = Build<game::SwitchButtonsGroup>(kTabs);
  ASSERT_NE(nullptr, group);
  std::vector<game::SelectableButton*> tabs;
  for (const char* name : {"T0", "T1", "T2"})
    tabs.push_back(group->transform().Find(name)->gameObject().GetComponent<game::SelectableButton>());
  // Works for 0 and 1 only, since T2 has no On child to look up.
  auto look = [&](int i) { return tabs[i]->transform().Find("On")->gameObject().activeSelf(); };
  EXPECT_TRUE(look(0)) << "each button applies its authored look when created";
  EXPECT_FALSE(look(1));

  // Subscribed after Build, so nothing raised while the group sets itself up is recorded.
  std::vector<int> changes;
  std::vector<std::pair<game::SelectableButton*, bool>> selected;
  group->OnSelectionChange.Subscribe([&](int index) { changes.push_back(index); });
  for (auto* tab : tabs) tab->OnSelected.Subscribe([&](game::SelectableButton* b, bool on) { selected.emplace_back(b, on); });
  int clicked = 0;
  tabs[1]->OnClicked.Subscribe([&](game::SelectableButton*) { ++clicked; });

  Click(*tabs[0]);
  EXPECT_TRUE(changes.empty()) << "the selected tab again raises nothing";
  EXPECT_TRUE(selected.empty());

  // The whole sequence is compared, so order counts: the old tab reports false before the new one
  // reports true. OnClicked is counted apart from both selection events.
  Click(*tabs[1]);
  EXPECT_EQ(std::vector<int>{1}, changes);
  EXPECT_EQ(1, clicked);
  EXPECT_EQ((std::vector<std::pair<game::SelectableButton*, bool>>{{tabs[0], false}, {tabs[1], true}}), selected);
  EXPECT_TRUE(look(1));
  EXPECT_FALSE(look(0));

  // Cleared so that the count below covers the forced change alone: tab 1 going off and tab 2
  // going on make 2. The changes list is kept on purpose and must still hold just the earlier 1.
  selected.clear();
  group->SetSelectionForced(2);
  EXPECT_EQ(std::vector<int>{1}, changes) << "forced: no OnSelectionChange";
  EXPECT_EQ(2, group->SelectionIndex());
  EXPECT_FALSE(look(1));
  EXPECT_TRUE(tabs[2]->IsSelected());
  EXPECT_EQ(2u, selected.size()) << "each changed button still raises its own";
}

TEST_F(ButtonsTest, TheToggleReportsClicksAndOnlyItsOwnerFlipsIt) {
  auto* toggle = Build<game::ToggleAnimated>(R"({"template": {"name": "Toggle", "id": "root", "components": [
      {"type": "RectTransform"}, {"type": "Animator", "fields": {"controller": "UI/Animations/Toggle"}},
      {"type": "AnimatedButton", "id": "button"},
      {"type": "ToggleAnimated", "fields": {"clickBtn": "button", "anim": "root", "onAnimName": "On", "offAnimName": "Off"}}],
      "children": [{"name": "Knob", "components": [{"type": "RectTransform"}]},
                   {"name": "On", "components": [{"type": "RectTransform"}]},
                   {"name": "Off", "components": [{"type": "RectTransform"}]}]}})");
  ASSERT_NE(nullptr, toggle);
  // The later checks read animator states, which need the controller to have loaded; on failure
  // the last log line is printed as a hint to the cause.
  ASSERT_TRUE(toggle->GetComponent<engine::Animator>()->runtimeAnimatorController()) << (log.lines().empty() ? "" : log.lines().back().text);
  int clicks = 0;
  toggle->OnClick.Subscribe([&] { ++clicks; });
  Click(*toggle->GetComponent<framework::AnimatedButton>());
  EXPECT_EQ(1, clicks);
  // The toggle reads as on with no SetToggle before it. An owner that wants a click to flip it has
  // to call SetToggle from its OnClick handler.
  EXPECT_TRUE(toggle->IsOn()) << "a click alone does not flip it";

  toggle->SetToggle(false);
  EXPECT_FALSE(toggle->IsOn());
  // The animator enters the state named by offAnimName at once, but the On and Off child objects
  // are checked only after 20 frames, when the animation has had time to switch them.
  EXPECT_TRUE(toggle->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Off"));
  Frames(20);
  EXPECT_TRUE(toggle->transform().Find("Off")->gameObject().activeSelf());
  EXPECT_FALSE(toggle->transform().Find("On")->gameObject().activeSelf());
  toggle->SetToggle(true);
  EXPECT_TRUE(toggle->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("On"));
}

TEST_F(ButtonsTest, UnlockButtonLooksFollowItsInteractableFlag) {
  auto* button = Build<game::UnlockButton>(R"({"template": {"name": "Unlock", "components": [
      {"type": "RectTransform"}, {"type": "UnlockButton", "fields": {"Interactable": false, "activeState": "a", "inactiveState": "i"}}],
      "children": [{"name": "A", "id": "a", "components": [{"type": "RectTransform"}]},
                   {"name": "I", "id": "i", "components": [{"type": "RectTransform"}]}]}})");
  // The inactive look comes from the authored Interactable flag, before any frame or call to
  // SetInteractable.
  EXPECT_FALSE(button->IsActiveState());
  EXPECT_TRUE(button->transform().Find("I")->gameObject().activeSelf());
  button->SetInteractable(true);
  Frame();
  EXPECT_TRUE(button->IsActiveState());
  EXPECT_TRUE(button->transform().Find("A")->gameObject().activeSelf());
  EXPECT_FALSE(button->transform().Find("I")->gameObject().activeSelf());
}

TEST_F(ButtonsTest, PointerDownIsReportedOnTheTouchNotTheRelease) {
  // The anchors run from 0 to 1 on both axes, so the rectangle stretches with its parent, and the
  // image has alpha 0, so the touch area is invisible.
  auto* resender = Build<game::OnPointerDownEventResender>(R"({"template": {"name": "Touch", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}}},
      {"type": "Image", "fields": {"color": {"r": 0, "g": 0, "b": 0, "a": 0}}}, {"type": "OnPointerDownEventResender"}]}})");
  int downs = 0;
  resender->PointerDownEventTriggered.Subscribe([&] { ++downs; });
  Frame();
  // Events are queued with a time and reach the widget during the next Frame. The release below
  // uses the same finger id, 1, and must leave the count at 1.
  input.Add(Now(), engine::InputEvent::FingerDown(1, {540, 960}));
  Frame();
  EXPECT_EQ(1, downs);
  input.Add(Now(), engine::InputEvent::FingerUp(1, {540, 960}));
  Frame();
  EXPECT_EQ(1, downs);
}

class RewardedButtonTest : public ButtonsTest {
 protected:
  // Spinner starts off and Icon on, the opposite of the loading look, so Loading is false until a
  // click changes both. The button's position of (100, 50) matters to the test that places the
  // note.
  game::RewardedButton* MakeButton() {
    auto* button = Build<game::RewardedButton>(R"({"template": {"name": "Rewarded", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": {"x": 100, "y": 50}}},
        {"type": "RewardedButton", "fields": {"loadingActiveObjs": ["spinner"], "loadingInactiveObjs": ["icon"]}}],
        "children": [{"name": "Spinner", "id": "spinner", "active": false, "components": [{"type": "RectTransform"}]},
                     {"name": "Icon", "id": "icon", "components": [{"type": "RectTransform"}]}]}})");
    button->SetNoMoneyTemplate(engine::Template::Parse(R"({"template": {"name": "NoAds", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": {"x": 0, "y": 120}}}]}})", "Test/NoAds"));
    return button;
  }
  // Needs both halves of the look, spinner on and icon off; a half-switched button does not count
  // as loading.
  static bool Loading(const game::RewardedButton& button) {
    return button.transform().Find("Spinner")->gameObject().activeSelf() && !button.transform().Find("Icon")->gameObject().activeSelf();
  }
};

TEST_F(RewardedButtonTest, LoadsUntilTheAdvertClosesThenReportsTheReward) {
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedAvailable = true;
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = false;
  auto* button = MakeButton();
  std::vector<bool> results;
  button->Init(game::EAdPlacementType::ClaimReward, [&](bool watched) { results.push_back(watched); });
  Click(*button);
  EXPECT_TRUE(Loading(*button));
  EXPECT_TRUE(results.empty()) << "the advert closes on a later frame";
  Frames(5);
  EXPECT_FALSE(Loading(*button));
  // One entry, true: the callback ran exactly once and reported the advert as watched.
  EXPECT_EQ(std::vector<bool>{true}, results);
}

TEST_F(RewardedButtonTest, WithoutAnAdvertItShowsItsNoteAndCallsNothing) {
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedAvailable = false;
  auto* button = MakeButton();
  int calls = 0;
  button->Init(game::EAdPlacementType::Chests, [&](bool) { ++calls; });
  Click(*button);
  Frames(5);
  // The callback is not called even with false, so a caller can't rely on it to learn that no
  // advert was available.
  EXPECT_EQ(0, calls);
  EXPECT_TRUE(Loading(*button)) << "keeps its loading look";
  // The note is made beside the button, under the same parent, not as its child. Its authored
  // position is added to the button's: (100, 50) plus (0, 120) gives (100, 170).
  engine::Transform* note = button->transform().parent()->Find("NoAds");
  ASSERT_NE(nullptr, note);
  EXPECT_EQ(engine::Vector2(100, 170), note->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition());
  // Put back because the setting outlives this test.
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedAvailable = true;
}

TEST_F(RewardedButtonTest, AButtonGoneBeforeTheAdvertClosesCallsNothing) {
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedAvailable = true;
  auto* button = MakeButton();
  int calls = 0;
  button->Init(game::EAdPlacementType::Shop, [&](bool) { ++calls; });
  Click(*button);
  // Destroyed between the click and the advert's close. Five frames is the same wait in which the
  // reward test sees its callback run, so a late call would show up in the count.
  engine::Destroy(&button->gameObject());
  Frames(5);
  EXPECT_EQ(0, calls);
}

}  // namespace
