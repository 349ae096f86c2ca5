/*
 * Drives the shipped season-pass screen against a profile set by each test and checks its rows,
 * stage markers, progress line, claim tips and counters. A test writes the profile, shows the
 * screen through the controller, then clicks buttons or feeds touches and steps frames. The
 * profile and BattlePassHelper change at the click itself, while the counters, the line and the
 * bar catch up over later frames. Rows are made anew on each show and after a stage is bought, so
 * a row has to be looked up again by its stage afterwards.
 */
#include <gtest/gtest.h>

#include "game/progression/battle_pass_helper.h"
#include "game/ui/season_pass/battle_pass_screen_ui.h"
#include "tests/game/ui/shop/shop_fixture.h"

namespace {

using Cell = game::BattlePassPrizeItem;
using State = game::BattlePassPrizeItem::EState;

class SeasonPassTest : public test::ShopWindowsTest {
 protected:
  // The base SetUp has to run first: it registers the season-pass components the shipped template
  // uses and installs the fresh profile that Open later writes into.
  void SetUp() override {
    ShopWindowsTest::SetUp();
    start = &AddWindow<test::StartScreenStub>("Start");
    screen = &AddShippedWindow<game::BattlePassScreenUI>("BattlePassScreenUI");
    controller = &MakeController();
  }

  // Stages of the shipped season: 0, 100, 220, 360 ...
  void Open(int experience, const engine::Json& more = engine::Json::object()) {
    engine::Json fields = {{"battlePassData", {{"CurrentExperience", experience}}}};
    // Each entry replaces a whole top-level field instead of merging into it. A test that passes
    // its own battlePassData must repeat CurrentExperience there, or the experience argument is
    // lost.
    for (const auto& [key, value] : more.items()) fields[key] = value;
    // The profile is written before the screen change because the rows take their states from it
    // when the screen shows.
    SetProfile(fields);
    controller->ChangeScreenUITo(screen, nullptr, true);
    Settle();
  }

  game::BattlePassPrizeList& List() const { return *screen->List(); }
  // at() throws for a stage without a row. The reference holds only until the rows are next
  // rebuilt, so call this again after a show or a purchase.
  game::BattlePassCombinedPrizeItem& Row(int stage) const { return *List().CombinedPrizeItems().at(static_cast<size_t>(stage)); }
  static const engine::RectTransform& RectOf(const engine::Component& c) { return *c.GetComponent<engine::RectTransform>(); }
  // The height at which the progress line is expected for a stage: the row's anchored y plus half
  // its height. A row at -300 that is 200 high gives -200. It is only meaningful once the layout
  // has placed the rows.
  float LineTarget(int stage) const {
    const auto& row = RectOf(Row(stage));
    return row.anchoredPosition().y + 0.5f * row.rect().height;
  }
  float LineY() const { return List().ProgressLine()->anchoredPosition().y; }

  test::StartScreenStub* start = nullptr;
  game::BattlePassScreenUI* screen = nullptr;
  game::UIController* controller = nullptr;
};

TEST_F(SeasonPassTest, BelowTheSecondStageOnlyTheFirstRowCanBeClaimed) {
  Open(40, {{"battlePassData", {{"CurrentExperience", 40}, {"ClaimedPremiumStages", {0}}}}});
  const auto& rows = List().CombinedPrizeItems();
  ASSERT_EQ(game::BattlePassHelper::Stages().size(), rows.size());
  ASSERT_GE(rows.size(), 8u) << "enough stages for the list to scroll";
  // 40 experience is short of stage 1's 100, so only stage 0 is reached. Its free prize is open,
  // and its premium prize is already listed in ClaimedPremiumStages.
  EXPECT_EQ(State::Unlocked, Row(0).FreePrizeItem()->PrizeItemState());
  EXPECT_EQ(State::Claimed, Row(0).PremiumPrizeItem()->PrizeItemState());
  EXPECT_FALSE(Row(0).PremiumPrizeItem()->CollectButton()->gameObject().activeSelf()) << "claimed: no collect button";
  EXPECT_EQ(game::EBattlePassRowState::Unlocked, Row(0).CurrentState());
  for (size_t s = 1; s < rows.size(); ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(State::Locked, rows[s]->FreePrizeItem()->PrizeItemState());
    // Locked rows use a different state in each column: Locked for the free cell, LockedPurchased
    // for the premium one.
    EXPECT_EQ(State::LockedPurchased, rows[s]->PremiumPrizeItem()->PrizeItemState());
    EXPECT_EQ(game::EBattlePassRowState::Locked, rows[s]->CurrentState());
  }
  // Stage markers: the row's state picks its marker; the first stage shows an icon, the others a number.
  EXPECT_TRUE(Active(Row(0), "UnlockedMarker/Icon"));
  // Active looks at the whole hierarchy. The icon check has just shown that the marker itself is
  // on, so a false here means the number alone is switched off.
  EXPECT_FALSE(Active(Row(0), "UnlockedMarker/Number"));
  EXPECT_FALSE(Row(0).transform().Find("LockedMarker")->gameObject().activeSelf());
  EXPECT_TRUE(Active(Row(1), "LockedMarker/Number"));
  EXPECT_EQ("1", Text(Row(1), "LockedMarker/Number"));
  EXPECT_EQ("3", Text(Row(3), "LockedMarker/Number"));
  // The label counts from the current stage's start to the next one: 40 - 0 of 100 - 0. With 150
  // experience the same rule gives 50/120.
  EXPECT_EQ("40/100", Text(*screen, "SafeArea/Experience/Value"));
}

TEST_F(SeasonPassTest, TheProgressLineStandsAtTheNextRowsCentreAndHidesAtTheLastStage) {
  Open(150);
  ASSERT_TRUE(List().ProgressLine()->gameObject().activeSelf());
  // 150 lies between stage 1 at 100 and stage 2 at 220, so stage 2 is next: the line stands at its
  // row and the button shows its cost.
  EXPECT_FLOAT_EQ(LineTarget(2), LineY());
  EXPECT_LT(LineTarget(3), LineTarget(2)) << "later stages stand lower in the list";
  EXPECT_EQ(std::to_string(game::BattlePassHelper::Stages()[2].Cost), List().UnlockNextStageButton()->NextStageCostText());

  screen->Hide();
  Settle();
  // A marker text the screen would not produce itself, so the check after the next show can tell a
  // skipped update from a rewritten cost.
  List().UnlockNextStageButton()->SetNextStageCostText("untouched");
  Open(game::BattlePassHelper::MaxStageExperience() + 50);
  EXPECT_FALSE(List().ProgressLine()->gameObject().activeSelf());
  EXPECT_EQ("untouched", List().UnlockNextStageButton()->NextStageCostText()) << "nothing to buy: the cost is left";
}

TEST_F(SeasonPassTest, ClaimingACurrencyPrizeCountsUpFromTheCellAndAnItemMovesNoCounter) {
  Open(400);  // stages 0..3 reached; stage 3's premium prize is an item
  const int coins = game::BattlePassHelper::Stages()[1].Free.CurrencyAmount;
  test::Click(*Row(1).FreePrizeItem()->CollectButton());
  // The balance started at zero, and the prize is paid within the click, before a frame has run.
  // Only the counter and the flying coins need the frames below.
  EXPECT_EQ(coins, Profile().CurrencyAmount());
  EXPECT_TRUE(game::BattlePassHelper::IsFreePrizeClaimedAtStage(1));
  EXPECT_EQ(State::Claimed, Row(1).FreePrizeItem()->PrizeItemState());
  Frames(150);
  EXPECT_EQ(std::to_string(coins), Text(*screen, "SafeArea/Header/Coins/Value"));
  auto& coinFlight = *screen->transform().Find("SafeArea/CoinFlight")->gameObject().GetComponent<framework::CurrencyAnimator>();
  EXPECT_EQ(10u, coinFlight.pooledImageCount());

  // Guards the premise of the next step: if the shipped season gave stage 3 a currency premium
  // prize, the unchanged balance below would be the wrong expectation.
  ASSERT_EQ(game::EBattlePassPrizeType::Customization, game::BattlePassHelper::Stages()[3].Premium.Type);
  test::Click(*Row(3).PremiumPrizeItem()->CollectButton());
  Frames(150);
  EXPECT_TRUE(game::BattlePassHelper::IsPremiumPrizeClaimedAtStage(3));
  EXPECT_EQ(coins, Profile().CurrencyAmount());
  EXPECT_EQ(10u, coinFlight.pooledImageCount()) << "an item prize flies no coins";

  // Click calls OnPointerClick directly, so it also reaches a collect button that is hidden, as a
  // claimed cell's is. The unchanged balance therefore does not depend on the pointer missing the
  // button.
  test::Click(*Row(5).FreePrizeItem()->CollectButton());
  test::Click(*Row(1).FreePrizeItem()->CollectButton());
  EXPECT_FALSE(game::BattlePassHelper::IsFreePrizeClaimedAtStage(5)) << "a locked cell claims nothing";
  EXPECT_EQ(coins, Profile().CurrencyAmount()) << "a claimed cell pays once";
}

TEST_F(SeasonPassTest, BuyingTheNextStageLandsExactlyOnItAndMovesTheLineOverTheAnimation) {
  Open(40, {{"m_PremiumCurrencyAmount", 100}});
  const auto& stage1 = game::BattlePassHelper::Stages()[1];
  // Taken before the purchase, while the line still stands for stage 1, to have a start point for
  // the movement checks.
  const float from = LineY();
  framework::RectProgressBar& bar =
      *screen->transform().Find("SafeArea/Experience/Bar")->gameObject().GetComponent<game::BattlePassProgressBar>()->Bar();
  EXPECT_NEAR(0.4f, bar.Value(), 0.01f) << "40 of the first stage's 100";
  test::Click(*List().UnlockNextStageButton());
  // Buying sets the experience to the stage's own threshold and does not add to it: 40 becomes
  // 100, not 140.
  EXPECT_EQ(stage1.Exp, game::BattlePassHelper::CurrentExperience());
  EXPECT_EQ(100 - stage1.Cost, Profile().PremiumCurrencyAmount());
  Frames(2);  // the rows are rebuilt, the layout settles, then the line starts
  EXPECT_EQ(State::Unlocked, Row(1).FreePrizeItem()->PrizeItemState());
  EXPECT_EQ(State::Unlocked, Row(1).PremiumPrizeItem()->PrizeItemState());
  // Read only after the rebuild, because it needs the new row 2 in its final place. With stage 1
  // reached, stage 2 is the next one.
  const float to = LineTarget(2);
  Frames(8);
  // Ten frames after the click the line must be strictly between both ends, which rules out a
  // jump. Lower rows have smaller y, so it moves from the larger value to the smaller.
  EXPECT_LT(LineY(), from);
  EXPECT_GT(LineY(), to) << "still on its way";
  Frames(20);
  EXPECT_FLOAT_EQ(to, LineY());
  EXPECT_EQ("0/120", Text(*screen, "SafeArea/Experience/Value"));
  // The bar gets more time than the line: 70 frames after the click in all, against 30.
  Frames(40);
  EXPECT_NEAR(0.0f, bar.Value(), 0.01f) << "the bar follows to the new stage's start";
}

TEST_F(SeasonPassTest, NoStageIsBoughtAtTheLastStageOrWithTooLittlePremiumCurrency) {
  Open(game::BattlePassHelper::MaxStageExperience(), {{"m_PremiumCurrencyAmount", 500}});
  test::Click(*List().UnlockNextStageButton());
  EXPECT_EQ(500, Profile().PremiumCurrencyAmount()) << "nothing to buy past the last stage";
  // This has to come before the case below: the stub keeps the record it was shown with, so a
  // later null check would find that one.
  EXPECT_EQ(nullptr, NoMoneyRecord());

  screen->Hide();
  Settle();
  Open(40, {{"m_PremiumCurrencyAmount", 3}});
  // 3 is less than stage 1 costs, so the click leaves experience and balance alone and opens the
  // no-money popup in its premium-currency mode.
  test::Click(*List().UnlockNextStageButton());
  EXPECT_EQ(40, game::BattlePassHelper::CurrentExperience());
  EXPECT_EQ(3, Profile().PremiumCurrencyAmount());
  ASSERT_NE(nullptr, NoMoneyRecord());
  EXPECT_EQ(game::NotEnoughMoneyScreenUIParameters::Mode::PremiumCurrency, NoMoneyRecord()->mode);
}

TEST_F(SeasonPassTest, TheListScrollsToTheCurrentStageUntilATouchStopsIt) {
  Open(3000);
  // The scroll outlasts the Settle inside Open, which leaves time to interrupt it.
  ASSERT_TRUE(List().IsScrolling());
  Frames(20);
  input.Add(Now(), engine::InputEvent::FingerDown(1, {540, 1500}));
  Frame();
  EXPECT_FALSE(List().IsScrolling());
  auto* content = screen->transform().Find("SafeArea/List/Viewport/Content")->gameObject().GetComponent<engine::RectTransform>();
  const float stoppedAt = content->anchoredPosition().y;
  // The finger lifts exactly where it came down, so the touch drags nothing, and any later
  // movement would come from the scroll resuming.
  input.Add(Now(), engine::InputEvent::FingerUp(1, {540, 1500}));
  Frames(60);
  EXPECT_GT(stoppedAt, 0.0f) << "it had moved towards the stage";
  EXPECT_NEAR(stoppedAt, content->anchoredPosition().y, 1.0f) << "and stays where the touch stopped it";
}

TEST_F(SeasonPassTest, ClaimTipsAreLiftedAboveTheRowsWhereTheirCellsAre) {
  Open(150);
  Frame();
  for (Cell* cell : {Row(0).FreePrizeItem(), Row(1).PremiumPrizeItem()}) {
    engine::RectTransform* tip = cell->ClaimTip();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("ClaimTipsLayer", tip->transform().parent()->gameObject().name());
    EXPECT_TRUE(tip->gameObject().activeSelf()) << "claimable: its tip shows";
    engine::Vector3 corners[4];
    RectOf(*cell).GetWorldCorners(corners);
    // The tip hangs under a separate layer, not under its cell, so the two can only be compared in
    // world space. For a cell from x 200 to 300 the tip must lie between 250 and 300.
    const engine::Vector3 at = tip->transform().position();
    EXPECT_GT(at.x, corners[0].x + 0.5f * (corners[2].x - corners[0].x)) << "over the cell's right half";
    EXPECT_LT(at.x, corners[2].x);
    EXPECT_GT(at.y, corners[0].y + 0.5f * (corners[2].y - corners[0].y)) << "over the cell's top half";
    EXPECT_LT(at.y, corners[2].y);
  }
  EXPECT_FALSE(Row(2).FreePrizeItem()->ClaimTip()->gameObject().activeSelf()) << "locked: no tip";
}

TEST_F(SeasonPassTest, RowsAreRebuiltEachTimeTheScreenShows) {
  Open(400);
  const engine::Ref<game::BattlePassCombinedPrizeItem> before = &Row(0);
  // Claims through the helper, past the cell, so the shown row does not take part and the claimed
  // state must come from the rebuild.
  game::BattlePassHelper::ClaimFreeAtStage(0);
  screen->Hide();
  Settle();
  controller->ChangeScreenUITo(screen, nullptr, true);
  Settle();
  // The Ref turns false once its row is destroyed, which proves the old row was replaced and not
  // refreshed.
  EXPECT_FALSE(before);
  EXPECT_EQ(State::Claimed, Row(0).FreePrizeItem()->PrizeItemState());
}

TEST_F(SeasonPassTest, PrizeViewsLoadOnlyByPlainNamesInThePrizeFolder) {
  struct Case {
    const char* name;
    bool view;
    const char* logged;  // null: nothing logged
  };
  Open(0);
  Cell& cell = *Row(0).FreePrizeItem();
  for (const Case& c : {Case{"Coins", true, nullptr}, Case{"", false, nullptr}, Case{"../Windows/StoreScreenUI", false, "Refused"},
                        Case{"Sub/Coins", false, "Refused"}, Case{"Sub\\Coins", false, "Refused"},
                        Case{"/etc/passwd", false, "Refused"}, Case{"C:Coins", false, "Refused"},
                        Case{"NoSuchView", false, "No prize content view"}}) {
    SCOPED_TRACE(c.name);
    // The error count below is absolute, so messages from the previous case have to go first.
    log.Clear();
    game::BattlePassPrizeSettings prize;
    prize.PrizeContentPrefabName = c.name;
    prize.CurrencyAmount = 75;
    cell.Init(prize, State::Unlocked, Cell::EPrizeItemType::Free);
    // The same cell is initialised for each case, so a name that yields no view must also drop the
    // view an earlier case left there.
    EXPECT_EQ(c.view, cell.Content() != nullptr);
    if (c.view) {
      EXPECT_EQ("75", Text(cell, "Content/Coins/Amount"));
    }
    if (c.logged != nullptr) {
      // Names with a slash, backslash or colon are refused, while a plain name without a view gets
      // a different message.
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    } else {
      EXPECT_EQ(0, log.Count(engine::LogLevel::Error));
    }
  }
}

TEST_F(SeasonPassTest, TheStartScreenFindsTheScreenByNameAndTheBackButtonReturnsToIt) {
  EXPECT_EQ(screen, controller->GetWindow("BattlePassScreenUI"));
  Open(40);
  // The test never asks for the start window itself; the Back click alone has to make it current.
  test::Click(*screen->transform().Find("SafeArea/Back")->gameObject().GetComponent<framework::AnimatedButton>());
  Settle();
  EXPECT_EQ(start, controller->CurrentUI());
  EXPECT_FALSE(screen->IsActive());
}

}  // namespace
