// The upgrade screen over the rules: what it shows for a car, what a click buys, the no-money
// popup, the tier-up through the pit-stop preview, the finish and the adverts for coins.
#include "game/ui/upgrade/upgrade_screen_ui.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/progression/upgrade_car_helper.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/cars/race_cars.h"
#include "game/ui/render_scenes/preview_screens.h"
#include "tests/game/ui/upgrade/upgrade_fixture.h"

namespace {

using game::CarUpgradePrize;
using game::Spec;
using game::UpgradeCarHelper;
using Mode = game::NotEnoughMoneyScreenUIParameters::Mode;
using Calls = std::vector<std::string>;

constexpr const char* kHandling = "SafeArea/Sheet/SpecHandling";
constexpr const char* kHandlingActive = "SafeArea/Sheet/SpecHandling/Upgrade/UpgradeActive";
constexpr const char* kHandlingInactive = "SafeArea/Sheet/SpecHandling/Upgrade/UpgradeInactive";

// The arguments land in the order type, amount, last stage, stage index. For a last-stage prize
// the index does not place the bubble: CarPrize(1, true) stands over the fifth stick of a
// five-stick bar, not over the first.
CarUpgradePrize CarPrize(int stageIndex, bool lastStage = false) { return {CarUpgradePrize::PrizeType::Car, 1, lastStage, stageIndex}; }

class UpgradeScreenUITest : public test::UpgradeScreenTest {
 protected:
  void SetUp() override {
    // The base builds the window first; the catalogue is then replaced before a screen is opened.
    // The level sum of 5 comes from the first stage of each spec being owned from the start: 2 + 2
    // + 1 steps remain in the first tier.
    UpgradeScreenTest::SetUp();
    // Car 1: a first tier of 3, 3 and 2 stages (level sum 5) with car prizes at sum 3 and at its
    // end, a last tier of 2 stages each. Car 2 is the catalogue's best (top speed 60).
    SetCars({test::MakeCar(1, {test::Tier(3, 3, 2, {CarPrize(3), CarPrize(1, true)}), test::Tier(2, 2, 2)}),
             test::MakeCar(2, {test::Tier(6, 6, 6)})});
  }
};

TEST_F(UpgradeScreenUITest, ShowsTheCarsTierSpecsAndPricesOnceThePreviewHasLoaded) {
  engine::GameObject* raceCar = engine::GameObject::Create("PlayerCar");
  // The list of race cars is shared by the whole process, so the car is added by hand here and the
  // list is cleared at the end, or later tests would find a pointer to a dead car.
  game::RaceCars::All().push_back(raceCar->AddComponent<game::PlayerCarActor>());
  SetBalances(150, 0);
  Levels(1).weightLevel = 1;
  Open(1);
  // The order matters: the load ends first, then rendering goes on, and the car is set last, with
  // tiers counted from 0 here while the label shows 1.
  EXPECT_EQ((Calls{"load", "loaded", "render on", "car 1 tier 0"}), preview->calls);
  EXPECT_EQ("Car1", Text("SafeArea/CarName"));
  EXPECT_EQ("1", Text("SafeArea/Tier/Current/Number"));
  EXPECT_EQ("2", Text("SafeArea/Tier/Next/Number"));
  EXPECT_EQ("200", Text("SafeArea/AdvertButton/Amount"));

  // One bought stage gives a level sum of 1, so the first of five sticks is filled and the second,
  // the next to win, is highlighted.
  EXPECT_EQ((std::vector<StickState>{StickState::Fill, StickState::Highlight, StickState::Empty, StickState::Empty, StickState::Empty}),
            Sticks(TierBar()));
  ASSERT_EQ(2u, Prizes().SpawnedBubles().size()) << "the prizes still ahead: sum 3 and the tier's end";
  // Each bubble stands over its stick: the last-stage prize over the fifth, the other over the third.
  const auto stickX = [&](size_t i) { return TierBar().SpawnedItems()[i]->transform().position().x; };
  // The bubbles need a frame to reach their places over the sticks before positions are compared.
  Frame();
  EXPECT_NEAR(stickX(4), Prizes().SpawnedBubles()[0]->transform().position().x, 0.5f);
  EXPECT_NEAR(stickX(2), Prizes().SpawnedBubles()[1]->transform().position().x, 0.5f);

  const auto& handling = Pair(Spec::Handling);
  // Stage values run 10, 20, 30, so weight level 1 reads 20 and the next stage adds 10.
  EXPECT_EQ("20", handling.ValueText->text());
  EXPECT_TRUE(handling.ValueDeltaHolder->gameObject().activeSelf());
  EXPECT_EQ("+10", handling.ValueDeltaText->text());
  Frames(70);  // the bars run for a second
  // The scale is the catalogue's best value: car 2 has six stages, so its last is worth 60. The
  // bar therefore stands at 20/60, with the highlight at 30/60.
  EXPECT_NEAR(20.0f / 60.0f, handling.ValueBar->Value(), 1e-3f) << "against the best top tier of any car";
  EXPECT_NEAR(30.0f / 60.0f, handling.ValueBar->ValueHighlight(), 1e-3f) << "the next stage ahead";

  EXPECT_EQ(State::Active, Panel(Spec::Handling).CurrentState());
  EXPECT_EQ("100", Text("SafeArea/Sheet/SpecHandling/Upgrade/UpgradeActive/Content/Cost/Amount"));
  // Three stages make two sticks, since the first stage needs no purchase. One is bought and the
  // other can be paid for with 150 coins.
  EXPECT_EQ((std::vector<StickState>{StickState::Fill, StickState::Highlight}), Sticks(*Panel(Spec::Handling).Bar()));
  EXPECT_EQ(State::Active, Panel(Spec::TopSpeed).CurrentState());
  EXPECT_EQ((std::vector<StickState>{StickState::Highlight, StickState::Empty}), Sticks(*Panel(Spec::TopSpeed).Bar()));

  EXPECT_TRUE(screen->IsShowed());
  EXPECT_TRUE(InputOn());
  EXPECT_FALSE(raceCamera->enabled()) << "the race camera does not draw under the pit stop";
  EXPECT_FALSE(raceCar->activeSelf()) << "and the race cars are put away";
  game::RaceCars::All().clear();
}

TEST_F(UpgradeScreenUITest, PricesOfZeroHideTheirObjectsAndTheBalancesDecideTheState) {
  struct Case {
    const char* what;
    int cost, premiumCost, soft, premium;
    bool costShown, premiumShown;
    State state;
  };
  // Cases sit on the edge of what can be paid: a balance equal to the price is enough (100 of
  // 100), one less is not (99 of 100). With two prices both must be covered, so 4 of 5 gems turns
  // the panel inactive despite 500 coins.
  const Case cases[] = {
      {"soft only", 100, 0, 100, 0, true, false, State::Active},
      {"premium only", 0, 5, 0, 5, false, true, State::Active},
      {"free", 0, 0, 0, 0, false, false, State::Active},
      {"both, premium short", 100, 5, 500, 4, true, true, State::Inactive},
      {"soft short", 100, 0, 99, 0, true, false, State::Inactive},
  };
  Open(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::CarTier tier = test::Tier(3, 3, 3);
    // The car is at level 0, so index 1 is the next stage and the one whose price the panel shows.
    tier.HandlingUpgradeValues[1] = test::Stage(20, c.cost, c.premiumCost);
    SetCars({test::MakeCar(1, {tier})});
    SetBalances(c.soft, c.premium);
    // Replacing the catalogue does not redraw the open screen, so the panels are refreshed by hand
    // once both catalogue and balances are in place.
    screen->RefreshSpecPanels();
    game::SpecUpgradePanel& panel = Panel(Spec::Handling);
    EXPECT_EQ(c.state, panel.CurrentState());
    const char* button = c.state == State::Active ? kHandlingActive : kHandlingInactive;
    const std::string content = std::string(button) + "/Content/";
    EXPECT_EQ(c.costShown, Shown(*screen, (content + "Cost").c_str()));
    EXPECT_EQ(c.premiumShown, Shown(*screen, (content + "Premium").c_str()));
    EXPECT_EQ(c.state == State::Active ? StickState::Highlight : StickState::Empty, Sticks(*panel.Bar())[0])
        << "the next stick is lit only when it can be bought";
  }
}

TEST_F(UpgradeScreenUITest, ASpecAtItsLastStageShowsMaxWithAFullLockedBar) {
  SetBalances(1000, 0);
  Levels(1).carTier = 1;  // the last tier
  // The last tier has two stages per spec, so level 1 is the final one for handling, while the
  // other specs can still be bought.
  Levels(1).weightLevel = 1;
  Open(1);
  game::SpecUpgradePanel& panel = Panel(Spec::Handling);
  EXPECT_EQ(State::Max, panel.CurrentState());
  EXPECT_TRUE(Shown(*screen, "SafeArea/Sheet/SpecHandling/Upgrade/Max"));
  EXPECT_FALSE(Shown(*screen, kHandlingActive));
  EXPECT_FALSE(Shown(*screen, kHandlingInactive));
  // Two stages make a single stick, and at the maximum it is locked rather than filled.
  EXPECT_EQ((std::vector<StickState>{StickState::Lock}), Sticks(*panel.Bar()));
  EXPECT_FALSE(Pair(Spec::Handling).ValueDeltaHolder->gameObject().activeSelf());
  EXPECT_EQ("MAX", Text("SafeArea/Tier/Next/Number")) << "no tier after the last";
  EXPECT_EQ("2", Text("SafeArea/Tier/Current/Number"));

  // Nothing left to buy is no shortage of money: no popup, nothing spent.
  screen->UpgradeSpec(Spec::Handling);
  // Handling is already at its end, so the upgrade request must leave without treating the missing
  // next stage as an unpaid price.
  EXPECT_TRUE(popup->records.empty());
  EXPECT_EQ(1000, screen->currencyAmount());
}

TEST_F(UpgradeScreenUITest, AClickBuysTheNextStageAndTheScreenShowsTheNewLevels) {
  SetBalances(250, 0);
  Open(1);
  Settle();
  // The calls from opening are dropped, so the list compared below holds just what the purchase
  // caused.
  preview->calls.clear();
  Click(*screen, kHandlingActive);
  EXPECT_EQ(150, screen->currencyAmount());
  EXPECT_EQ(1, UpgradeCarHelper::GetSpecLevelCurrent(1, Spec::Handling));
  // The spec effect is played first and the car is set again afterwards. The tier is still 0, as
  // one stage out of five does not end it.
  EXPECT_EQ((Calls{"spec", "car 1 tier 0"}), preview->calls);
  EXPECT_EQ("20", Pair(Spec::Handling).ValueText->text());
  EXPECT_EQ((std::vector<StickState>{StickState::Fill, StickState::Highlight, StickState::Empty, StickState::Empty, StickState::Empty}),
            Sticks(TierBar()));
  EXPECT_TRUE(InputOn()) << "input is back once the upgrade is through";
  EXPECT_EQ(0, finished);

  // The balance moved under the screen: a panel it cannot pay for any more turns inactive.
  SetBalances(50, 0);
  // 150 coins drop to 50 against a price of 100, and the panel changes without a refresh call from
  // the test, because the screen follows the balance.
  EXPECT_EQ(State::Inactive, Panel(Spec::TopSpeed).CurrentState());
}

TEST_F(UpgradeScreenUITest, AShortBalanceOpensTheNoMoneyPopupForTheCurrencyThatIsShort) {
  struct Case {
    const char* what;
    int soft, premium;
    Mode mode;
  };
  // The stage costs 100 coins and 5 gems, and in each case just one of them is short: 99 coins
  // with plenty of gems, then 4 gems with plenty of coins. The popup's mode has to name that
  // currency.
  const Case cases[] = {
      {"coins short", 99, 50, Mode::Currency},
      {"coins there, gems short", 500, 4, Mode::PremiumCurrency},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::CarTier tier = test::Tier(3, 3, 3);
    tier.HandlingUpgradeValues[1] = test::Stage(20, 100, 5);
    SetCars({test::MakeCar(1, {tier})});
    SetBalances(c.soft, c.premium);
    popup->records.clear();
    Open(1);
    Settle();
    // The inactive button still takes clicks; that is the way to the popup. A click must neither
    // raise the level nor take the currency that is there in sufficient amount.
    Click(*screen, kHandlingInactive);
    ASSERT_EQ(1u, popup->records.size());
    ASSERT_NE(nullptr, popup->records[0]);
    EXPECT_EQ(c.mode, popup->records[0]->mode);
    EXPECT_EQ(0, UpgradeCarHelper::GetSpecLevelCurrent(1, Spec::Handling));
    EXPECT_EQ(c.soft, screen->currencyAmount()) << "nothing spent";
    // The popup is hidden before the next case opens the screen again, so one case's popup is not
    // still up in the next.
    popup->Hide();
  }
}

TEST_F(UpgradeScreenUITest, TheLastSpecOfATierClaimsItsPrizeAndComesBackForTheNextTierThenTheLastFinishes) {
  SetBalances(100000, 0);
  // Weight and top speed at level 2 are at their ends, which makes a level sum of 4 out of 5.
  // Acceleration has two stages, so a single purchase completes the tier.
  Levels(1).weightLevel = 2;
  Levels(1).maxSpeedLevel = 2;
  auto record = Open(1);
  Settle();
  ASSERT_EQ(1u, Prizes().SpawnedBubles().size()) << "the prize at sum 3 is passed";
  // The Ref turns false once the bubble is destroyed, so the test can tell leaving the panel's
  // list, which happens at once, from the object's end about a second later.
  engine::Ref<game::PrizeBuble> lastStagePrize = Prizes().SpawnedBubles()[0].get();
  preview->calls.clear();

  screen->UpgradeSpec(Spec::Acceleration);  // the tier's last stage
  EXPECT_EQ(1, UpgradeCarHelper::GetCarTierLevelCurrent(1));
  EXPECT_TRUE(Prizes().SpawnedBubles().empty()) << "the won prize leaves the list";
  EXPECT_TRUE(lastStagePrize) << "and goes after its effect";
  // A tier-ending purchase plays the tier animation instead of the spec effect, and the car is not
  // set yet: the new body waits for the replace moment.
  EXPECT_EQ((Calls{"tier"}), preview->calls);
  EXPECT_FALSE(screen->IsShowed());
  EXPECT_FALSE(InputOn()) << "no input while the screen steps aside";
  Frames(70);  // past the bubble's second
  EXPECT_FALSE(lastStagePrize);
  EXPECT_FALSE(screen->IsActive()) << "hidden for the tier-up";
  EXPECT_FALSE(InputOn());
  EXPECT_FALSE(raceCamera->enabled()) << "still the pit stop";
  EXPECT_TRUE(preview->IsRendering());

  // The test plays the part of the scene's animation here. Until this call the screen stays hidden
  // with the preview still rendering, however many frames pass.
  preview->OnCarReplce();
  EXPECT_EQ("car 1 tier 1", preview->calls.back()) << "the new tier's body at the swap";
  // The screen is active again within this call, already filled for the new tier, but its input
  // waits for the show animation.
  preview->OnCarLevelUpFinish();
  EXPECT_TRUE(screen->IsActive());
  EXPECT_EQ("2", Text("SafeArea/Tier/Current/Number"));
  EXPECT_EQ("MAX", Text("SafeArea/Tier/Next/Number"));
  // Two stages per spec leave one step each, so the new tier's bar has three sticks, with none
  // filled yet.
  EXPECT_EQ((std::vector<StickState>{StickState::Highlight, StickState::Empty, StickState::Empty}), Sticks(TierBar()));
  EXPECT_EQ(State::Active, Panel(Spec::Acceleration).CurrentState());
  EXPECT_FALSE(InputOn()) << "off until the show ends";
  Settle();
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(0, finished);

  // Each spec of the last tier has one step left. After two purchases the car is not complete, so
  // the finish callback must come with the third and not sooner.
  screen->UpgradeSpec(Spec::Handling);
  screen->UpgradeSpec(Spec::TopSpeed);
  EXPECT_EQ(0, finished);
  screen->UpgradeSpec(Spec::Acceleration);  // the car's last upgrade
  EXPECT_TRUE(UpgradeCarHelper::IsCarFullUpgraded(1));
  EXPECT_EQ(1, finished);
  EXPECT_TRUE(screen->HasFinished());
  EXPECT_EQ("MAX", Text("SafeArea/Tier/Current/Number"));
  Settle();
  EXPECT_FALSE(screen->IsActive());
  EXPECT_TRUE(raceCamera->enabled()) << "the race camera draws again after the finish";
  EXPECT_FALSE(preview->IsRendering());
  EXPECT_EQ(0u, game::The::EventManager().PlayerCurrencyAmountChanged.subscriberCount())
      << "the screen stopped following the balance (its counter went with the window)";
  // The screen finished by itself on the last upgrade, so a further Finish must not call the
  // record's callback again and move the flow on twice.
  screen->Finish();
  EXPECT_EQ(1, finished) << "once per record";
}

TEST_F(UpgradeScreenUITest, AtMostTwoAdvertsPerShowingAndAnAdvertClosedEarlyPaysNothing) {
  SetBalances(0, 0);
  Open(1);
  Settle();
  const engine::Component& button = *screen->transform().Find("SafeArea/AdvertButton");
  Click(*screen, "SafeArea/AdvertButton");
  Frames(5);
  EXPECT_EQ(200, screen->currencyAmount());
  EXPECT_EQ(1, screen->CurrentRewardedUseCount());
  EXPECT_TRUE(button.gameObject().activeSelf());

  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = true;
  Click(*screen, "SafeArea/AdvertButton");
  Frames(5);
  EXPECT_EQ(200, screen->currencyAmount()) << "closed early: no reward";
  EXPECT_EQ(1, screen->CurrentRewardedUseCount());
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = false;

  Click(*screen, "SafeArea/AdvertButton");
  Frames(5);
  EXPECT_EQ(400, screen->currencyAmount());
  EXPECT_EQ(2, screen->CurrentRewardedUseCount());
  EXPECT_FALSE(button.gameObject().activeSelf()) << "two per showing";
  // The currency label runs towards the new amount over time, so it is given 180 frames before its
  // text is read.
  Frames(180);
  EXPECT_EQ("400", Text("SafeArea/Currency/Amount")) << "the counter follows the balance again";
  EXPECT_EQ(State::Active, Panel(Spec::Handling).CurrentState()) << "the coins count for the prices at once";

  screen->Show(nullptr);  // as after a tier-up: the count starts again, the button stays as it was
  Settle();
  EXPECT_EQ(0, screen->CurrentRewardedUseCount());
  EXPECT_FALSE(button.gameObject().activeSelf());

  Open(1);  // a new visit, once the old one has hidden
  Settle();
  EXPECT_TRUE(button.gameObject().activeSelf());
  EXPECT_EQ(0, screen->CurrentRewardedUseCount());
}

// The next preview screen (the car offer) can finish its show before this one's hide ends: the
// race camera stays off until the last preview screen is gone, whatever the animations' lengths.
TEST_F(UpgradeScreenUITest, TheRaceCameraStaysOffWhileAnotherPreviewScreenIsUp) {
  Open(1);
  Settle();
  EXPECT_FALSE(raceCamera->enabled());
  game::PreviewScreenHold nextScreen;
  // This hold stands for the next screen and is counted beside the upgrade screen's own, so
  // finishing the upgrade screen does not bring the count to zero. The camera comes back within
  // Release itself; no frame is run before the check.
  nextScreen.Acquire();
  screen->Finish();
  Settle();
  EXPECT_FALSE(screen->IsActive());
  EXPECT_FALSE(raceCamera->enabled()) << "the next screen still covers the race";
  nextScreen.Release();
  EXPECT_TRUE(raceCamera->enabled());
}

TEST_F(UpgradeScreenUITest, FinishedBeforeThePreviewLoadedLeavesThePreviewDark) {
  auto record = std::make_shared<game::UpgradeScreenUIParameters>();
  record->carID = 1;
  // No frame runs between opening and Finish, so the load is still pending when the screen ends.
  // It completes during Settle, and its callback must not leave rendering on for a screen that is
  // gone.
  controller->ChangeScreenUITo(screen, record, false);
  screen->Finish();
  Settle();
  EXPECT_TRUE(preview->IsLoaded());
  EXPECT_FALSE(preview->IsRendering());
  EXPECT_EQ("render off", preview->calls.back());
}

TEST_F(UpgradeScreenUITest, ATierUpBeforeThePreviewLoadedComesStraightBackForTheNextTier) {
  SetBalances(100000, 0);
  Levels(1).weightLevel = 2;
  Levels(1).maxSpeedLevel = 2;
  auto record = std::make_shared<game::UpgradeScreenUIParameters>();
  record->carID = 1;
  controller->ChangeScreenUITo(screen, record, false);
  // The load is again still pending, so the tier-up has no scene to play in. The screen must go on
  // to the next tier by itself, as waiting for a replace or finish moment would leave it hidden
  // with input off.
  screen->UpgradeSpec(Spec::Acceleration);
  EXPECT_EQ(1, UpgradeCarHelper::GetCarTierLevelCurrent(1));
  Settle();
  EXPECT_TRUE(screen->IsShowed()) << "nothing to play the tier-up in: the screen stays";
  EXPECT_TRUE(InputOn());
  EXPECT_EQ("2", Text("SafeArea/Tier/Current/Number"));
  EXPECT_EQ(0, finished);
}

TEST_F(UpgradeScreenUITest, ARecordOfAnotherTypeIsRefused) {
  // The record is the plain base type, without a car id to show, so the screen throws instead of
  // opening with a wrong or empty car.
  EXPECT_THROW(screen->ApplyWindowParameters(std::make_shared<game::UIWindowParameters>()), std::invalid_argument);
}

}  // namespace
