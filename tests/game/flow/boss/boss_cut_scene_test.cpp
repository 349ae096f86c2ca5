// The boss's entrance on its own: its two delayed calls by name, the hide after the start at the
// distance it is given, the hide request a common race start leaves behind, and the banner.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/flow/boss/boss_cut_scene.h"
#include "game/flow/boss/boss_name_banner.h"
#include "game/flow/boss/boss_stage.h"
#include "game/race/cars/car_actor.h"
#include "tests/game/flow/flow_rules_fixture.h"

namespace {

using game::BossCutScene;

// A car that is only a distance along the road.
class DistanceCar final : public game::CarActor {
 public:
  // The tests place the car by hand, so no road or movement is needed.
  void SetDistance(float distance) { distance_ = distance; }
  float DistanceFromStart() const override { return distance_; }
  float RespawnDelayOnCrash() const override { return 0.0f; }
  float TargetPositionLateralOffsetChangeSmoothingTime() const override { return 0.0f; }
  float TargetPositionLateralOffsetChangeSmoothingMaxSpeed() const override { return 0.0f; }

 private:
  float distance_ = 0.0f;
};

class BossCutSceneTest : public test::FlowRulesTest {
 protected:
  BossCutSceneTest() {
    // The same boss type has to stand in the settings and in the bank: the settings say which boss
    // is current, the bank holds the name for the banner.
    SetBosses({{game::EBoss::MinJun, 3, 500, 20}});
    game::BossParameters minJun;
    minJun.Type = game::EBoss::MinJun;
    minJun.Name = "Min-Jun";
    game::The::BossBank().Bosses = {minJun};
    cutScene = &game::BuildBossCutScene();
    player = engine::GameObject::Create("Player")->AddComponent<DistanceCar>();
    cutScene->SetData(nullptr, player, nullptr);
  }

  bool Shown() const { return cutScene->gameObject().activeSelf(); }

  // Seconds from now until `done` holds, in 60 Hz frames; -1 when not within `limit`.
  template <class Done>
  double SecondsUntil(const Done& done, double limit = 10.0) {
    // The time is read from the engine clock after each frame, so a result can be up to one frame
    // late. That is why the callers allow 1/60 s. At least one frame runs before the first check,
    // so success is above zero and cannot be confused with -1.
    const double start = engine::Time::time();
    while (engine::Time::time() - start < limit) {
      Frame();
      if (done()) return engine::Time::time() - start;
    }
    return -1.0;
  }

  BossCutScene* cutScene = nullptr;
  DistanceCar* player = nullptr;
};

TEST_F(BossCutSceneTest, StartsHiddenAsTheCurrentScene) {
  EXPECT_EQ(BossCutScene::Current(), cutScene);
  EXPECT_FALSE(Shown());
  // The camera target exists even while the scene is hidden.
  EXPECT_NE(cutScene->CameraTarget(), nullptr);
}

TEST_F(BossCutSceneTest, TheArrivalEndsAfterFiveSecondsAndTheCountdownAfterThreeEachOnce) {
  int arrived = 0;
  int counted = 0;
  cutScene->PlayArrive([&] { ++arrived; });
  EXPECT_TRUE(Shown());
  EXPECT_EQ(arrived, 0) << "never inside the call";
  EXPECT_NEAR(SecondsUntil([&] { return arrived > 0; }), 5.0, 1.0 / 60.0 + 1e-6);
  cutScene->PlayCountdown([&] { ++counted; });
  EXPECT_NEAR(SecondsUntil([&] { return counted > 0; }), 3.0, 1.0 / 60.0 + 1e-6);
  // 600 frames are 10 s, longer than both delays, so a call that repeated itself would raise its
  // count above one.
  Frames(600);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(counted, 1);
}

TEST_F(BossCutSceneTest, TheCallsRunInScaledTime) {
  bool arrived = false;
  cutScene->PlayArrive([&] { arrived = true; });
  engine::Time::SetTimeScale(0.5f);
  // Six seconds at half speed are 3 scaled seconds, short of the 5 the arrival takes. Five more
  // bring it to 5.5, past the end.
  Frames(6 * 60);
  EXPECT_FALSE(arrived) << "three scaled seconds in six";
  Frames(5 * 60);
  EXPECT_TRUE(arrived);
  // The time scale is global state, so it is put back.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(BossCutSceneTest, AfterTheStartTheSceneHidesOnceThePlayerHasDrivenFiftyMetres) {
  struct Case {
    float driven;
    bool shown;
  };
  // The limit itself already hides the scene, and the distance counts in both directions, so -50
  // hides it as 50 does.
  for (const Case c : {Case{49.9f, true}, Case{50.0f, false}, Case{-50.0f, false}, Case{120.0f, false}}) {
    // Starting at 200 instead of 0 shows that the distance is measured from where the car stood at
    // the request, not from the start of the road.
    player->SetDistance(200.0f);
    // This shows the scene again after a case that hid it. An empty callback is allowed.
    cutScene->PlayArrive({});
    cutScene->HideAfterPlayerStart();
    Frame();
    ASSERT_TRUE(Shown());
    player->SetDistance(200.0f + c.driven);
    Frames(2);
    EXPECT_EQ(Shown(), c.shown) << "driven " << c.driven;
  }
}

TEST_F(BossCutSceneTest, ACommonRaceStartLeavesNoHideForTheNextArrival) {
  // Every common race start asks for the hide while the scene is hidden; the request stays.
  player->SetDistance(0.0f);
  // The request is made with the car at 0. Measured from there, the later position of 400 is far
  // beyond 50 m, so a request still in force would hide the new arrival in its first frame.
  cutScene->HideAfterPlayerStart();
  Frames(3);
  // The next boss level's grid lies far from that start.
  player->SetDistance(400.0f);
  bool arrived = false;
  cutScene->PlayArrive([&] { arrived = true; });
  Frame();
  EXPECT_TRUE(Shown()) << "the arrival must not hide at once";
  ASSERT_GT(SecondsUntil([&] { return arrived; }), 0.0) << "the arrival must complete";
  // A fresh request counts from 400: 449 is one metre short and 450 hides the scene.
  cutScene->HideAfterPlayerStart();
  player->SetDistance(449.0f);
  Frames(2);
  EXPECT_TRUE(Shown());
  player->SetDistance(450.0f);
  Frames(2);
  EXPECT_FALSE(Shown());
}

TEST_F(BossCutSceneTest, HideStopsTheCallsUntilShownAndShowPutsTheFigureBack) {
  engine::Transform& figure = cutScene->dummyAnim->transform();
  const engine::Vector3 start = figure.localPosition();
  bool arrived = false;
  cutScene->PlayArrive([&] { arrived = true; });
  // One second here and three after the countdown starts put the scene at 4 s, one second before
  // the arrival is due.
  Frames(60);
  cutScene->PlayCountdown({});
  Frames(3 * 60);
  EXPECT_GT((figure.localPosition() - start).Magnitude(), 1.0f) << "the figure steps off the road";
  cutScene->Hide();
  // Six seconds are well past the due time, so only the hidden state can be holding the call back.
  Frames(6 * 60);
  EXPECT_FALSE(arrived) << "a hidden scene's calls wait";
  cutScene->Show();
  // The figure is back as soon as Show returns, before any frame has run.
  EXPECT_EQ(figure.localPosition(), start);
  // The overdue call comes in the first frame after the scene is shown.
  Frame();
  EXPECT_TRUE(arrived);
}

TEST_F(BossCutSceneTest, TheBannerShowsTheCurrentBossesName) {
  cutScene->PlayArrive({});
  auto* banner = cutScene->GetComponentInChildren<game::BossNameBanner>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->ShownName(), "Min-Jun");
  // More letters, more blocks; unknown characters stay blank.
  EXPECT_GT(game::BossNameBanner::BuildMesh("LIL SIAN", 0.25f)->vertexCount(),
            game::BossNameBanner::BuildMesh("PEPE", 0.25f)->vertexCount());
  // The unknown character is compared with a space: both must add no vertices to those of the "A".
  EXPECT_EQ(game::BossNameBanner::BuildMesh("A?", 0.25f)->vertexCount(), game::BossNameBanner::BuildMesh("A ", 0.25f)->vertexCount());
}

}  // namespace
