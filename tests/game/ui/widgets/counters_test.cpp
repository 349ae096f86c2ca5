/*
 * Exercises the balance counters by building them from template texts, firing balance events by
 * hand and reading back the child label. Profile and events are separate inputs: an event carries
 * the number to show, while building a counter or returning it to automatic mode reads the
 * profile. The event manager is shared, so subscriber counts are compared with one taken earlier
 * in the same test. The count-up and the delayed visibility refresh need frames to pass before
 * their results are read.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/text_label.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/ui/widgets/player_currency_indicator.h"
#include "tests/game/ui/widgets/widget_fixture.h"

namespace {

// The currencyLabel value matches the id of the child's TextLabel, which is how the counter gets
// the label it writes to.
constexpr const char* kCounter = R"({"template": {"name": "Coins", "active": %ACTIVE%, "components": [
  {"type": "RectTransform"}, {"type": "%TYPE%", "fields": {"currencyLabel": "label"}}],
  "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "TextLabel", "id": "label"}]}]}})";

// The lengths 6 and 8 are those of %TYPE% and %ACTIVE%, percent signs included, and must change
// with them. %ACTIVE% stands without quotes because it becomes a JSON boolean. If a placeholder is
// missing, find returns npos and replace throws.
std::string CounterText(const std::string& type, bool active = true) {
  std::string text = kCounter;
  text.replace(text.find("%TYPE%"), 6, type);
  text.replace(text.find("%ACTIVE%"), 8, active ? "true" : "false");
  return text;
}

class CountersTest : public test::GameWidgetsTest {
 protected:
  // Passing true also finds the label under a counter that was switched off. The result is not
  // checked for null, so the counter's template must contain a TextLabel.
  static std::string Label(const game::PlayerCurrencyIndicator& counter) {
    return counter.GetComponentInChildren<engine::TextLabel>(true)->text();
  }
  static framework::GameEvent<int>& Coins() { return game::The::EventManager().PlayerCurrencyAmountChanged; }
  static framework::GameEvent<int>& Gems() { return game::The::EventManager().PlayerPremiumCurrencyAmountChanged; }
};

TEST_F(CountersTest, EachCounterShowsAndFollowsItsBalanceWhileEnabled) {
  SetProfile({{"m_CurrencyAmount", 120}, {"m_PremiumCurrencyAmount", 7}, {"battlePassData", {{"CurrentExperience", 45}}}});
  struct Case {
    const char* type;
    std::string shown;
    framework::GameEvent<int>* event;
  };
  auto& events = game::The::EventManager();
  for (const Case& c : {Case{"PlayerCurrencyIndicator", "120", &events.PlayerCurrencyAmountChanged},
                        Case{"PlayerPremiumCurrencyIndicator", "7", &events.PlayerPremiumCurrencyAmountChanged},
                        Case{"PlayerExperienceIndicator", "45", &events.PassExperienceAmountChanged}}) {
    auto* counter = Build<game::PlayerCurrencyIndicator>(CounterText(c.type));
    ASSERT_NE(nullptr, counter) << c.type;
    EXPECT_EQ(c.shown, Label(*counter)) << c.type;
    // No balance in the profile is 300, so this text can only come from the event's argument.
    c.event->Invoke(300);
    EXPECT_EQ("300", Label(*counter)) << c.type;
    counter->gameObject().SetActive(false);
    c.event->Invoke(5);
    if (c.event != &events.PlayerPremiumCurrencyAmountChanged) {  // premium shows itself again (below)
      EXPECT_EQ("300", Label(*counter)) << c.type << " does not follow while disabled";
    }
    engine::Destroy(&counter->gameObject());
  }
}

TEST_F(CountersTest, ManualModeLeavesTheLabelToItsOwnerAndSubscribesOnce) {
  const size_t before = Coins().subscriberCount();
  auto* counter = Build<game::PlayerCurrencyIndicator>(CounterText("PlayerCurrencyIndicator"));
  EXPECT_EQ(before + 1, Coins().subscriberCount());
  counter->SetManualUpdateModeState(false);  // already automatic
  EXPECT_EQ(before + 1, Coins().subscriberCount()) << "not twice";

  counter->SetManualUpdateModeState(true);
  EXPECT_EQ(before, Coins().subscriberCount());
  // The counter has left the event, so 999 passes it by and the 0 read when it was built stays.
  Coins().Invoke(999);
  EXPECT_EQ("0", Label(*counter));
  counter->SetValue(42);
  EXPECT_EQ("42", Label(*counter));

  // No event follows this change, so 77 shows that leaving manual mode reads the profile again.
  SetProfile({{"m_CurrencyAmount", 77}});
  counter->SetManualUpdateModeState(false);
  EXPECT_EQ("77", Label(*counter)) << "back to the balance";
  EXPECT_EQ(before + 1, Coins().subscriberCount());

  engine::Destroy(&counter->gameObject());
  EXPECT_EQ(before, Coins().subscriberCount()) << "dropped on destroy";
}

// The mode set on an inactive counter must be remembered: enabling it in manual mode adds no
// subscriber, and switching to automatic while active adds one at once.
TEST_F(CountersTest, AModeSwitchedWhileInactiveWaitsForTheNextEnable) {
  const size_t before = Coins().subscriberCount();
  auto* counter = Build<game::PlayerCurrencyIndicator>(CounterText("PlayerCurrencyIndicator", false));
  counter->SetManualUpdateModeState(true);
  counter->gameObject().SetActive(true);
  EXPECT_EQ(before, Coins().subscriberCount());
  counter->SetManualUpdateModeState(false);
  EXPECT_EQ(before + 1, Coins().subscriberCount());
}

TEST_F(CountersTest, CountUpPassesThroughIntegersToTheEnd) {
  auto* counter = Build<game::PlayerCurrencyIndicator>(CounterText("PlayerCurrencyIndicator"));
  counter->SetManualUpdateModeState(true);
  counter->SetValueAnimated(100, 200, 1.0f);
  EXPECT_EQ("100", Label(*counter));
  // The count lasts one second, so these 30 frames must end inside it and the 70 in all must pass
  // its end.
  Frames(30);
  const int midway = std::stoi(Label(*counter));
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 200);
  Frames(40);
  EXPECT_EQ("200", Label(*counter));

  counter->SetValueAnimated(200, 350, 0.0f);
  EXPECT_EQ("350", Label(*counter)) << "no length: the end at once";
}

TEST_F(CountersTest, PremiumCounterShowsOnlyAfterTheFirstBossUntilPremiumArrives) {
  game::The::RewardsAndProgressionParameters().ShowPremiumCurrency = true;
  auto* counter = Build<game::PlayerPremiumCurrencyIndicator>(CounterText("PlayerPremiumCurrencyIndicator"));
  EXPECT_FALSE(counter->gameObject().activeSelf()) << "no boss passed, no premium";
  Frame();  // the ticker starts

  SetProfile({{"m_PremiumCurrencyAmount", 3}});
  Gems().Invoke(3);
  EXPECT_TRUE(counter->gameObject().activeSelf()) << "receiving premium shows it at once, though it hid itself";
  EXPECT_EQ("3", Label(*counter));

  // With no premium left and the counter hidden by hand, the boss count is what brings it back at
  // the refresh.
  SetProfile({{"m_PremiumCurrencyAmount", 0}});
  counter->ToggleIndicatorVisibility(false);
  game::BossFightHelper::SetTotalBossPassedCount(1);
  game::The::EventManager().LevelCompleted.Invoke(true);
  // 0.05 s is short of the delay, and 0.05 + 0.06 = 0.11 s is past it.
  Frame(0.05f);
  EXPECT_FALSE(counter->gameObject().activeSelf()) << "refreshed 0.1 s after the race";
  Frame(0.06f);
  EXPECT_TRUE(counter->gameObject().activeSelf());

  game::The::RewardsAndProgressionParameters().ShowPremiumCurrency = false;
  // A balance of 10 and a passed boss would both allow showing, so the hiding comes from the
  // parameter.
  SetProfile({{"m_PremiumCurrencyAmount", 10}});
  counter->RefreshVisibility();
  EXPECT_FALSE(counter->gameObject().activeSelf()) << "premium currency switched off by the tuning";
}

TEST_F(CountersTest, PremiumCounterWithoutTheBossRuleAndItsLeftoversAfterDestroy) {
  game::The::RewardsAndProgressionParameters().ShowPremiumCurrency = true;
  auto* counter = Build<game::PlayerPremiumCurrencyIndicator>(R"({"template": {"name": "Gems", "components": [
      {"type": "RectTransform"}, {"type": "PlayerPremiumCurrencyIndicator", "fields": {"showOnlyAfterFirstBoss": false}}]}})");
  EXPECT_TRUE(counter->gameObject().activeSelf());

  auto& completed = game::The::EventManager().LevelCompleted;
  const size_t subscribers = completed.subscriberCount();
  // Starts the delayed refresh, so the counter is destroyed while one is pending.
  completed.Invoke(false);
  engine::Destroy(&counter->gameObject());
  Frame();
  EXPECT_EQ(subscribers - 1, completed.subscriberCount());
  Frames(10);  // the pending refresh is dropped with it
}

}  // namespace
