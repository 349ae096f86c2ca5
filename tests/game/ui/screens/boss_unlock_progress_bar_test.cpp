/*
 * Sets cup counts and a boss on the start window's progress bar and checks the sticks and the two
 * pictures. Each Set call is judged by the state it leaves in the spawned sticks, the avatar and
 * the car, including what must stay untouched when there is no boss or no matching sprite.
 */
#include "game/ui/widgets/boss_unlock_progress_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/sprite_atlas.h"
#include "tests/game/ui/screens/screens_fixture.h"

namespace {

class BossUnlockProgressBarTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The bar comes out of the start window's own template, so the child paths and the authored
    // pictures are the real ones.
    auto* start = store.Load<engine::Template>("UI/Windows/StartScreenUI")->Instantiate(&windowsLayer->transform());
    bar = start->transform().Find("Safe/BossProgress")->gameObject().GetComponent<game::BossUnlockProgressBar>();
    ASSERT_NE(nullptr, bar);
    avatar = bar->transform().Find("AvatarFrame/Avatar")->gameObject().GetComponent<engine::Image>();
    car = bar->transform().Find("Car")->gameObject().GetComponent<engine::Image>();
  }

  game::BossUnlockProgressBar* bar = nullptr;
  engine::Image* avatar = nullptr;
  engine::Image* car = nullptr;
};

TEST_F(BossUnlockProgressBarTest, SticksFollowTheCupsAndPicturesTheBoss) {
  game::BossParameters boss;
  boss.Avatar = "UI/Bosses/coin";  // any sprite the atlas holds
  boss.CarPreview = "UI/Bosses/garage";
  bar->Set(2, 4, &boss);
  const auto& sticks = bar->stickBarComponent()->SpawnedItems();
  ASSERT_EQ(4u, sticks.size());
  // Two cups of four fill indices 0 and 1; checking 1 and 2 covers both sides of the boundary.
  EXPECT_EQ(game::ProgressStickItem::State::Fill, sticks[1]->CurrentState());
  EXPECT_EQ(game::ProgressStickItem::State::Empty, sticks[2]->CurrentState());
  EXPECT_EQ(engine::SpriteAtlas::Find("coin"), avatar->sprite());
  EXPECT_EQ(engine::SpriteAtlas::Find("garage"), car->sprite());
  EXPECT_EQ(1.0f, car->color().a) << "the car, authored empty, shows once it has a picture";

  bar->Set(1, 2, nullptr);
  // The list keeps its four sticks when the bar shrinks to two, so index 3 can still be read.
  EXPECT_FALSE(sticks[3]->gameObject().activeSelf()) << "a shorter bar hides its extra sticks";
  EXPECT_EQ(engine::SpriteAtlas::Find("coin"), avatar->sprite()) << "no boss: the pictures stay";
}

TEST_F(BossUnlockProgressBarTest, APictureTheAtlasLacksKeepsTheAuthoredOneWithALogLine) {
  game::BossParameters boss;
  boss.Avatar = "UI/Bosses/Avatar_NotInTheAtlas";
  boss.CarPreview = "UI/Bosses/Car_NotInTheAtlas";
  const auto before = avatar->sprite();
  bar->Set(0, 3, &boss);
  EXPECT_EQ(before, avatar->sprite());
  // The car is authored transparent and stays so without a sprite, rather than showing as a blank
  // image.
  EXPECT_EQ(0.0f, car->color().a);
  EXPECT_TRUE(log.Contains("[BossUnlockProgressBar] No sprite \"Avatar_NotInTheAtlas\" for \"UI/Bosses/Avatar_NotInTheAtlas\""));
}

}  // namespace
