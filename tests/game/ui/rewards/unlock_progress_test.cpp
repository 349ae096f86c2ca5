/*
 * Fills the unlock bar from a start to a finish value and checks what follows: a finish by itself
 * when the bar stays short of the end, or a wait for the player's claim or refusal when it is
 * full. The record's callbacks, the lost item event and the advert offers share one journal, which
 * fixes their relative order. Tests that press a button first run past the fill, then clear the
 * journal to drop the offer made on the way. The last test drives a bar of its own, built from a
 * template, without the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/text_label.h"
#include "game/ui/rewards/unlock_progress_screen_ui.h"
#include "tests/game/ui/rewards/reward_windows_fixture.h"

namespace {

class UnlockProgressTest : public test::RewardWindowsTest {
 protected:
  void SetUp() override {
    RewardWindowsTest::SetUp();
    window = &LoadWindow<game::UnlockProgressScreenUI>("UnlockProgressScreenUI");
    controller = &MakeController();
    // One second keeps the expected times easy to work out: 1.0 of fill and 0.5 of waiting put the
    // finish at 1.5. The test of a fill without length overrides it before showing the window.
    game::The::RewardsAndProgressionParameters().ProgressFillDuration = 1.0f;
    // The source and currency are checked inside the handler, so they hold for each lost item in
    // whichever test raises it; only the id goes into the journal.
    events.push_back(game::The::EventManager().ItemLost.Subscribe(
        [this](int id, game::EUnlockableItemType, game::UnlockSource source, game::EItemUnlockCurrencySource currency) {
          journal.push_back("lost " + std::to_string(id));
          EXPECT_EQ(game::UnlockSource::Progress, source);
          EXPECT_EQ(game::EItemUnlockCurrencySource::Ads, currency);
        }));
    offers = game::The::EventManager().RewardedAdOfferPresented.Subscribe([this](game::EAdPlacementType placement) {
      // An unexpected placement is written down rather than ignored, so it breaks the exact
      // journal comparisons.
      journal.push_back(placement == game::EAdPlacementType::ClaimReward ? "offer" : "other offer");
    });
  }
  void TearDown() override {
    // The handlers capture the fixture, so they must be gone before it is destroyed.
    for (const auto& handler : events) game::The::EventManager().ItemLost.Unsubscribe(handler);
    game::The::EventManager().RewardedAdOfferPresented.Unsubscribe(offers);
    RewardWindowsTest::TearDown();
  }

  // Both values are fractions of the whole bar: 0.2 and 0.6 show as "20%" and "60%". The item id 7
  // comes back in the journal entries.
  std::shared_ptr<game::UnlockProgressScreenUIParameters> Record(float start, float finish) {
    auto record = std::make_shared<game::UnlockProgressScreenUIParameters>();
    record->itemType = game::EUnlockableItemType::Skin;
    record->itemId = 7;
    record->startProgress = start;
    record->finishProgress = finish;
    record->AdsWatched = [this](int id) { journal.push_back("watched " + std::to_string(id)); };
    record->unlockedItemWasSkipped = [this](game::EUnlockableItemType, int id) { journal.push_back("skipped " + std::to_string(id)); };
    record->finish = [this] {
      journal.push_back("finish");
      finishedAt = engine::Time::time();
    };
    return record;
  }

  engine::Slider* SkinSlider() const { return Find<engine::Slider>(*window, "SafeArea/ProgressPanel/Bar/SkinSlider"); }
  std::string Percent() const { return Find<engine::TextLabel>(*window, "SafeArea/ProgressPanel/Bar/Percent")->text(); }

  game::UnlockProgressScreenUI* window = nullptr;
  game::UIController* controller = nullptr;
  std::vector<std::string> journal;
  std::vector<framework::GameEvent<int, game::EUnlockableItemType, game::UnlockSource, game::EItemUnlockCurrencySource>::Handler> events;
  framework::GameEvent<game::EAdPlacementType>::Handler offers;
  double finishedAt = -1.0;
};

TEST_F(UnlockProgressTest, AShortFillGoesOnByItselfHalfASecondAfterTheFill) {
  controller->ChangeScreenUITo<game::UnlockProgressScreenUI>(Record(0.2f, 0.6f), false);
  const double shownAt = engine::Time::time();
  // No frame has run since the change, so the label must take the start value during the call
  // itself.
  EXPECT_EQ("20%", Percent());
  EXPECT_TRUE(Active(*window, "SafeArea/ProgressPanel/Bar/SkinSlider"));
  EXPECT_FALSE(Active(*window, "SafeArea/ProgressPanel/Bar/CarSlider")) << "one slider per item type";
  RunFor(0.5);
  EXPECT_GT(SkinSlider()->value(), 0.2f);
  // Halfway through the second a sine ease-in has covered 1 - cos(45 degrees), about 0.29 of the
  // way, which puts the slider near 0.2 + 0.4 * 0.29 = 0.32. A linear fill would already be at
  // about 0.4.
  EXPECT_LT(SkinSlider()->value(), 0.4f) << "sine ease-in: slow first";
  RunUntil([&] { return !journal.empty(); }, 3.0);
  EXPECT_EQ(std::vector<std::string>{"finish"}, journal);
  EXPECT_NEAR(1.5, finishedAt - shownAt, 0.05);
  EXPECT_EQ("60%", Percent());
  EXPECT_FALSE(Active(*window, "SafeArea/UnlockPanel"));
}

// Continue against the unlock panel: a fill to the end waits for the player, offering the item.
TEST_F(UnlockProgressTest, AFullBarShowsTheItemAndWaitsForThePlayer) {
  controller->ChangeScreenUITo<game::UnlockProgressScreenUI>(Record(0.5f, 1.0f), false);
  // Well past the 1.5 seconds after which a short fill finishes, so a finish made without the
  // player would be in the journal by now.
  RunFor(3.0);
  EXPECT_TRUE(Active(*window, "SafeArea/UnlockPanel"));
  EXPECT_FALSE(Active(*window, "SafeArea/ProgressPanel"));
  EXPECT_EQ("100%", Percent());
  EXPECT_EQ(std::vector<std::string>{"offer"}, journal) << "no finish until the player answers; the offer seen once";
}

TEST_F(UnlockProgressTest, RefusingRunsTheSkipThenTheFinishThenItemLostOnce) {
  controller->ChangeScreenUITo<game::UnlockProgressScreenUI>(Record(0.5f, 1.0f), false);
  RunFor(2.0);
  auto* refuse = Find<framework::AnimatedButton>(*window, "SafeArea/UnlockPanel/NoThanksButton");
  ASSERT_NE(nullptr, refuse);
  // Drops the "offer" written when the unlock panel came up, leaving only what the refusal causes.
  journal.clear();
  Click(*refuse);
  // The second click and the direct call below both try to end a showing that has ended; neither
  // may repeat the skip, the finish or the loss.
  Click(*refuse);
  window->PlayRecieve();
  EXPECT_EQ((std::vector<std::string>{"skipped 7", "finish", "lost 7"}), journal);
}

TEST_F(UnlockProgressTest, OnlyAnAdvertWatchedToTheRewardClaimsTheItem) {
  struct Case {
    const char* name;
    bool available;
    bool fails;
    std::vector<std::string> expected;
  };
  // An empty expectation means that neither "watched" nor "finish" may come: a failed or missing
  // advert leaves the choice open.
  for (const Case& c : {Case{"watched", true, false, {"watched 7", "finish"}}, Case{"failed", true, true, {}},
                        Case{"not available", false, false, {}}}) {
    SCOPED_TRACE(c.name);
    // Both settings are written for each case, since the values of the case before would otherwise
    // still hold.
    sdk::publisher::Zunder::StandIn().settings.adverts.rewardedAvailable = c.available;
    sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = c.fails;
    // The same window is shown again for each case, so this also relies on a new record restarting
    // the fill and the claim button.
    controller->ChangeScreenUITo<game::UnlockProgressScreenUI>(Record(0.5f, 1.0f), true);
    RunFor(2.0);
    journal.clear();
    Click(*Find<framework::AnimatedButton>(*window, "SafeArea/UnlockPanel/ClaimButton"));
    RunFor(0.5);
    EXPECT_EQ(c.expected, journal);
    EXPECT_TRUE(Active(*window, "SafeArea/UnlockPanel")) << "the window stays with its buttons";
  }
}

TEST_F(UnlockProgressTest, AFillOfNoLengthEndsAtOnceAndFinishesOnce) {
  // Must be set before the window is shown, as the fill starts with the showing. With no length
  // the label stands at the end value before a single frame has run.
  game::The::RewardsAndProgressionParameters().ProgressFillDuration = 0.0f;
  controller->ChangeScreenUITo<game::UnlockProgressScreenUI>(Record(0.3f, 0.8f), false);
  EXPECT_EQ("80%", Percent());
  // Long enough for a second finish to turn up if the immediate end and the usual delay both
  // raised one.
  RunFor(2.0);
  EXPECT_EQ(std::vector<std::string>{"finish"}, journal);
}

TEST_F(UnlockProgressTest, AnItemTypeWithoutASliderStillFillsTheLabelAndLogs) {
  // The fields refer to other parts by id: "p" is the label's object and "s" the slider's. Only
  // type 0 is given a slider, so Neon finds none.
  auto bar = engine::Template::Parse(R"({"template": {"name": "Bar", "components": [{"type": "RectTransform"},
      {"type": "UnlockProgressBar", "fields": {"progressTxt": "p", "typeToSliderPairs": [{"Type": 0, "Slider": "s"}]}}],
      "children": [{"name": "S", "id": "s", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
                   {"name": "P", "id": "p", "components": [{"type": "RectTransform"}, {"type": "TextLabel", "id": "pt"},
                     {"type": "FormattedLabel", "fields": {"labelTextComponent": "pt"}}]}]}})", "Test/Bar");
  ASSERT_TRUE(bar);
  auto* object = bar->Instantiate(&windowsLayer->transform());
  auto* progress = object->GetComponent<game::UnlockProgressBar>();
  progress->SetType(game::EUnlockableItemType::Neon);
  EXPECT_EQ(nullptr, progress->currentSlider());
  // The slider of another type is hidden too, so that it does not stand there with a value that is
  // not Neon's.
  EXPECT_FALSE(object->transform().Find("S")->gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("[UnlockProgressBar] No slider for the item type Neon"));
  int done = 0;
  // 0.125 and 0.625 of the way: the label rounds halves to even.
  progress->SetProgressAnimated(0.125f, 0.625f, 0.5f, [&] { ++done; });
  // 0.125 makes 12.5 and 0.625 makes 62.5, both exact in binary, and both go to the even number
  // below; rounding halves up would give 13 and 63. This label is given no format, hence no
  // percent sign.
  EXPECT_EQ("12", object->transform().Find("P")->gameObject().GetComponent<engine::TextLabel>()->text());
  RunFor(1.0);
  EXPECT_EQ("62", object->transform().Find("P")->gameObject().GetComponent<engine::TextLabel>()->text());
  // The end callback must run once even though there is no slider to move.
  EXPECT_EQ(1, done);
}

}  // namespace
