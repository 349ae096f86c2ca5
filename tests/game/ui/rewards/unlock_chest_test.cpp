/*
 * Taps the chests' free and advert buttons and checks which rewards are dealt, in what order and
 * when the window finishes. The record's callbacks and the advert offer event write short strings
 * into one journal, so a single comparison covers the calls and their order relative to one
 * another. Each test shows the window with a record, lets it settle, then taps and reads the
 * journal, the chests' state and the panel's amount.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_label.h"
#include "game/ui/rewards/unlock_chest_screen_ui.h"
#include "tests/game/ui/rewards/reward_windows_fixture.h"

namespace {

using game::ChestReward;
using game::EChestRewardType;
using game::EItemUnlockCurrencySource;

class UnlockChestTest : public test::RewardWindowsTest {
 protected:
  void SetUp() override {
    RewardWindowsTest::SetUp();
    window = &LoadWindow<game::UnlockChestScreenUI>("UnlockChestScreenUI");
    controller = &MakeController();
    // Offers for other placements are left out, so they cannot disturb the journal comparisons.
    // The lambda captures the fixture, which is why its handle is kept for TearDown to
    // unsubscribe.
    offers = game::The::EventManager().RewardedAdOfferPresented.Subscribe([this](game::EAdPlacementType placement) {
      if (placement == game::EAdPlacementType::Chests) journal.push_back("offer");
    });
  }
  void TearDown() override {
    game::The::EventManager().RewardedAdOfferPresented.Unsubscribe(offers);
    RewardWindowsTest::TearDown();
  }

  // The amount is the only part of a reward that reaches the journal, so a test gives each reward
  // a different one to tell them apart.
  static ChestReward Coins(int amount) { return {EChestRewardType::Currency, game::EUnlockableItemType::Skin, -1, amount}; }

  std::shared_ptr<game::UnlockChestScreenUIParameters> Record(std::vector<ChestReward> rewards) {
    auto record = std::make_shared<game::UnlockChestScreenUIParameters>();
    record->itemType = game::EUnlockableItemType::Tire;
    record->itemId = 3;
    record->rewardList = std::move(rewards);
    record->onRewarded = [this](const ChestReward& reward, EItemUnlockCurrencySource source) {
      // A reward of 20 dealt for an advert reads "20 ads"; a source other than Ads is written as
      // "free".
      journal.push_back(std::to_string(reward.CurrencyAmount) + (source == EItemUnlockCurrencySource::Ads ? " ads" : " free"));
    };
    record->onFinish = [this] {
      journal.push_back("finish");
      finishedAt = engine::Time::time();
    };
    return record;
  }

  game::ChestOpenableItem& Chest(int i) const { return *window->chestItems()[static_cast<size_t>(i)]; }
  framework::AnimatedButton& FreeButton(int i) const { return *Find<framework::AnimatedButton>(Chest(i), "Free"); }
  framework::AnimatedButton& AdsButton(int i) const { return *Find<framework::AnimatedButton>(Chest(i), "Ads"); }
  std::string PanelMoney() const { return Find<engine::TextLabel>(*window, "SafeArea/RewardPanel/Money/Amount")->text(); }

  game::UnlockChestScreenUI* window = nullptr;
  game::UIController* controller = nullptr;
  std::vector<std::string> journal;
  framework::GameEvent<game::EAdPlacementType>::Handler offers;
  double finishedAt = -1.0;
};

// Whichever chest is tapped, the rewards come in the record's order; after the first only
// adverts open chests, and the window finishes half a second after the last.
TEST_F(UnlockChestTest, ChestsDealTheRewardsInOrderFreeFirstThenByAdvert) {
  controller->ChangeScreenUITo<game::UnlockChestScreenUI>(Record({Coins(10), Coins(20), Coins(30)}), false);
  Settle();
  EXPECT_TRUE(Active(*window, "SafeArea/GrandPrize/Holder/Tire"));
  EXPECT_FALSE(Active(*window, "SafeArea/GrandPrize/Holder/Car")) << "only the grand prize's type";
  EXPECT_FALSE(Active(*window, "SafeArea/RewardPanel"));

  // The third chest is tapped first and still gives 10, the head of the list: the reward depends
  // on how many chests were opened before, not on the chest's place.
  Click(FreeButton(2));
  EXPECT_EQ((std::vector<std::string>{"10 free", "offer"}), journal);
  EXPECT_TRUE(Chest(2).IsOpened());
  EXPECT_EQ("10", PanelMoney());
  // The change from free to advert buttons covers the opened chest 2 as well as the two still
  // shut.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(FreeButton(i).gameObject().activeSelf()) << i;
    EXPECT_TRUE(AdsButton(i).gameObject().activeSelf()) << i;
  }

  Click(AdsButton(0));
  RunFor(0.2);
  Click(AdsButton(1));
  // Two entries are there already, so a length of 4 means both adverts have paid out.
  RunUntil([&] { return journal.size() >= 4; }, 1.0);
  // Read as soon as the last reward arrives, because the half second to the finish is measured
  // from here; a later reading would make the gap look shorter.
  const double lastOpenedAt = engine::Time::time();
  EXPECT_EQ((std::vector<std::string>{"10 free", "offer", "20 ads", "30 ads"}), journal) << "one offer per showing";
  EXPECT_EQ("30", PanelMoney());
  EXPECT_EQ(3, window->CurentRewardIndex());
  RunUntil([&] { return journal.back() == "finish"; }, 2.0);
  EXPECT_NEAR(0.5, finishedAt - lastOpenedAt, 0.05);

  // The window has finished by itself, so this button must not add a sixth entry to the four deals
  // and one "finish".
  Click(*Find<framework::AnimatedButton>(*window, "SafeArea/LoseItButton"));
  RunFor(1.0);
  EXPECT_EQ(5u, journal.size()) << "finished once";
}

TEST_F(UnlockChestTest, AChestAdvertNotWatchedToTheRewardOpensNothing) {
  controller->ChangeScreenUITo<game::UnlockChestScreenUI>(Record({Coins(10), Coins(20), Coins(30)}), false);
  Settle();
  Click(FreeButton(0));
  // Set only after the free chest, which needs no advert, so that the failure falls on the second
  // chest alone.
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = true;
  Click(AdsButton(1));
  RunFor(0.5);
  EXPECT_FALSE(Chest(1).IsOpened());
  EXPECT_EQ((std::vector<std::string>{"10 free", "offer"}), journal);
  // Giving up still finishes the showing, with two rewards left undealt.
  Click(*Find<framework::AnimatedButton>(*window, "SafeArea/LoseItButton"));
  EXPECT_EQ("finish", journal.back());
}

TEST_F(UnlockChestTest, FewerRewardsThanChestsLeaveTheRestShutAndShowingAgainRearms) {
  controller->ChangeScreenUITo<game::UnlockChestScreenUI>(Record({Coins(10), Coins(20)}), false);
  Settle();
  EXPECT_TRUE(log.Contains("[UnlockChestScreenUI] 2 rewards for 3 chests"));
  EXPECT_FALSE(Chest(2).gameObject().activeSelf());
  Click(FreeButton(1));
  Click(AdsButton(0));
  // The empty check comes first because back() on an empty vector is undefined.
  RunUntil([&] { return !journal.empty() && journal.back() == "finish"; }, 2.0);
  EXPECT_EQ((std::vector<std::string>{"10 free", "offer", "20 ads", "finish"}), journal)
      << "the two chests with rewards make the set; nothing is dealt past the list";

  journal.clear();
  // New amounts make a reward left over from the first list visible in the journal. Three rewards
  // also bring back the chest that the two-reward record had hidden.
  controller->ChangeScreenUITo<game::UnlockChestScreenUI>(Record({Coins(1), Coins(2), Coins(3)}), true);
  Settle();
  EXPECT_EQ(0, window->CurentRewardIndex());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Chest(i).IsOpened()) << i;
    EXPECT_TRUE(FreeButton(i).gameObject().activeSelf()) << i;
  }
  Click(FreeButton(0));
  EXPECT_EQ((std::vector<std::string>{"1 free", "offer"}), journal);
}

}  // namespace
