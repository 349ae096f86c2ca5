// The boss-unlocked window: the boss, the car and the rewards; continue; and the start-by-advert
// panel that the tuning switches on: an advert starts the fight, the free skip counts the boss
// as passed and goes on to a common level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/ui/boss/boss_unlock_screen_ui.h"
#include "game/ui/widgets/rewarded_button.h"
#include "tests/game/ui/boss/boss_window_fixture.h"

namespace {

using game::BossFightHelper;
using game::EAdPlacementType;

// Drives the boss-unlocked window by clicking its buttons and reads the outcome from a journal of
// strings. Event subscriptions add "offer" and "skipped", and the onFinish callback of each Record
// adds the boss index and the completed-level count, so one comparison covers which calls came,
// how often and in what order. BossStartByReward must be set before the window is shown, and the
// current boss before Record is called. The last test needs no window: it probes the sprites of
// the boss list directly.
class BossUnlockWindowTest : public test::BossWindowsTest {
 protected:
  void SetUp() override {
    BossWindowsTest::SetUp();
    offers = game::The::EventManager().RewardedAdOfferPresented.Subscribe([this](EAdPlacementType place) {
      if (place == EAdPlacementType::StartBossByReward) journal.push_back("offer");
    });
    skipped = game::The::EventManager().BossLevelSkipped.Subscribe([this] { journal.push_back("skipped"); });
  }
  // The handlers capture this fixture, so they are removed before it is destroyed; a later event
  // would otherwise write to a dead journal.
  void TearDown() override {
    game::The::EventManager().RewardedAdOfferPresented.Unsubscribe(offers);
    game::The::EventManager().BossLevelSkipped.Unsubscribe(skipped);
    rewards().BossStartByReward = false;
    BossWindowsTest::TearDown();
  }

  // Reads the current boss at the time of the call, so a test that wants another boss sets
  // CurrentBossIndex first.
  std::shared_ptr<game::BossUnlockScreenUIParameters> Record(int reward, int premium) {
    auto record = std::make_shared<game::BossUnlockScreenUIParameters>();
    record->boss = BossFightHelper::CurrentBoss();
    record->rewardAmount = reward;
    record->premiumRewardAmount = premium;
    // The text is built when the window calls back, so it shows the profile as the window left it:
    // "boss 0, played 0" after a watched advert, "boss 1, played 1" after a skip.
    record->onFinish = [this] {
      journal.push_back("finish, boss " + std::to_string(BossFightHelper::CurrentBossIndex()) + ", played " +
                        std::to_string(game::The::PlayerProfile()->CompletedLevelsCount()));
    };
    return record;
  }
  // Asks for activeInHierarchy, so an object under a hidden parent counts as hidden. The path must
  // name an existing object.
  static bool Active(engine::Component& window, const char* path) {
    return window.transform().Find(path)->gameObject().activeInHierarchy();
  }

  std::vector<std::string> journal;
  decltype(game::The::EventManager().RewardedAdOfferPresented)::Handler offers;
  decltype(game::The::EventManager().BossLevelSkipped)::Handler skipped;
};

TEST_F(BossUnlockWindowTest, ItShowsTheBossItsCarAndWhatAWinPaysThenContinueEndsIt) {
  boss().CurrentBossIndex = 2;
  auto& window = MakeWindow<game::BossUnlockScreenUI>("BossUnlockScreenUI");
  // The premium amount of 0 is what keeps the Gems entry hidden below; the other tests pass 10 and
  // see it.
  ShowAndSettle(window, Record(2000, 0));
  EXPECT_EQ(Find<engine::Image>(window, "SafeArea/Avatar")->sprite()->name, "Avatar_Manuel");
  EXPECT_EQ(Find<engine::Image>(window, "SafeArea/Car")->sprite()->name, "Car_Manuel");
  EXPECT_EQ(Find<engine::TextLabel>(window, "SafeArea/Name")->text(), "Manuel");
  EXPECT_EQ(Find<engine::TextLabel>(window, "SafeArea/Rewards/Coins/Amount")->text(), "2000");
  EXPECT_TRUE(Active(window, "SafeArea/Rewards/Coins"));
  EXPECT_FALSE(Active(window, "SafeArea/Rewards/Gems"));
  EXPECT_FALSE(Active(window, "SafeArea/StartByReward")) << "off in the shipped tuning";
  EXPECT_TRUE(Active(window, "SafeArea/Continue"));
  EXPECT_TRUE(journal.empty()) << "no advert offered";

  Click(*Find<framework::AnimatedButton>(window, "SafeArea/Continue"));
  // No frame runs between the two clicks, so the second one lands while the window is still hiding
  // and must not finish it again.
  Click(*Find<framework::AnimatedButton>(window, "SafeArea/Continue"));
  EXPECT_EQ(journal, std::vector<std::string>{"finish, boss 2, played 0"}) << "once, the boss still to race";
  EXPECT_FALSE(window.IsShowed());
  // 0.5 s is 30 frames, enough for the hide animation to end; until then the window is no longer
  // showed but may still be active.
  Run(0.5);
  EXPECT_FALSE(window.IsActive());
}

TEST_F(BossUnlockWindowTest, StartedByAdvertTheFightStartsOnceTheAdvertIsWatched) {
  rewards().BossStartByReward = true;
  auto& window = MakeWindow<game::BossUnlockScreenUI>("BossUnlockScreenUI");
  ShowAndSettle(window, Record(1000, 10));
  EXPECT_TRUE(Active(window, "SafeArea/StartByReward"));
  EXPECT_FALSE(Active(window, "SafeArea/Continue")) << "the panel's buttons stand in for it";
  EXPECT_TRUE(Active(window, "SafeArea/Rewards/Gems"));
  EXPECT_EQ(journal, std::vector<std::string>{"offer"});

  // The advert stays available but fails, so the window must keep its button usable for the second
  // try.
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = true;
  Click(*Find<game::RewardedButton>(window, "SafeArea/StartByReward/FightByAdvert"));
  Run(0.5);
  EXPECT_EQ(journal, std::vector<std::string>{"offer"}) << "an advert not watched to the end changes nothing";
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = false;
  Click(*Find<game::RewardedButton>(window, "SafeArea/StartByReward/FightByAdvert"));
  Run(0.5);
  EXPECT_EQ(journal, (std::vector<std::string>{"offer", "finish, boss 0, played 0"}));
  EXPECT_FALSE(window.IsActive());

  // Every showing offers the advert again.
  ShowAndSettle(window, Record(1000, 10));
  // The entry before it is the "finish" of the first showing, so an "offer" at the end can only
  // come from this one.
  EXPECT_EQ(journal.back(), "offer");
}

TEST_F(BossUnlockWindowTest, TheFreeSkipCountsTheBossAsPassedAndGoesOnToACommonLevel) {
  rewards().BossStartByReward = true;
  BossFightHelper::PrepareForBossLevel();
  auto& window = MakeWindow<game::BossUnlockScreenUI>("BossUnlockScreenUI");
  ShowAndSettle(window, Record(1000, 10));
  // Drops the "offer" made by the showing, leaving just what the click causes.
  journal.clear();
  Click(*Find<framework::AnimatedButton>(window, "SafeArea/StartByReward/Skip"));
  // The finish text already holds the new numbers, so the skip has moved the boss index from 0 to
  // 1 and counted the level before onFinish runs.
  EXPECT_EQ(journal, (std::vector<std::string>{"skipped", "finish, boss 1, played 1"}));
  EXPECT_FALSE(BossFightHelper::IsBossLevel());
  EXPECT_EQ(BossFightHelper::TotalBossPassedCount(), 1);
  // Searches the stored JSON text instead of the live profile, which shows that the skip also
  // wrote the save.
  EXPECT_NE(engine::KeyValueStore::Shared().GetString(game::PlayerProfile::kSaveKey).find("\"TotalBossPassedCount\":1"),
            std::string::npos)
      << "saved";
}

TEST_F(BossUnlockWindowTest, EveryShippedBossHasItsPicturesInTheAtlas) {
  // Stops here on a wrong count, since an empty list would let the loop pass without checking
  // anything.
  ASSERT_EQ(game::The::BossBank().Bosses.size(), 8u);
  for (const game::BossParameters& boss : game::The::BossBank().Bosses) {
    for (const std::string& path : {boss.Avatar, boss.CarPreview}) {
      const std::string sprite(game::BossParameters::SpriteName(path));
      engine::Image& image = MakeImage(*canvas, "Probe", {0, 0}, {10, 10});
      image.SetSpriteName(sprite);
      ASSERT_NE(image.sprite(), nullptr);
      EXPECT_EQ(image.sprite()->name, sprite) << boss.Name;
    }
    EXPECT_FALSE(boss.Name.empty());
  }
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "sprite"));
}

}  // namespace
