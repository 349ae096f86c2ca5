// The upgrade screen over the game's own pit-stop scene, no stand-in: the scene loads with the
// screen and films the screen behind it in the car's tier, and a tier-up is played by the scene's
// own animation: the body is swapped at the replace moment, the car parks back, and the screen
// comes back for the new tier when the animation ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/template_fields.h"
#include "game/data/parameters/constants.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/ui/render_scenes/pit_stop_render_scene.h"
#include "game/ui/render_scenes/preview_screens.h"
#include "tests/game/ui/upgrade/upgrade_fixture.h"

namespace {

using game::Spec;

// Notes each of the tier-up's moments with what the screen and the scene show at that moment.
class TierUpRecorder final : public engine::Component {
 public:
  void OnReplace() { Note("replace"); }
  void OnParkBack() { Note("park back"); }
  void OnFinish() { Note("finish"); }

  template <class V>
  void visit(V&) {}

  game::PitStopRenderScene* scene = nullptr;
  game::UpgradeScreenUI* screen = nullptr;
  std::vector<std::string> moments;

 private:
  void Note(const std::string& moment) {
    moments.push_back(moment + " " + scene->CurrentCar()->currentCarDef().carAssetName + (screen->gameObject().activeSelf() ? " shown" : " hidden"));
  }
};

class PitStopSceneTest : public test::UpgradeScreenTest {
 protected:
  PitStopSceneTest() { recordingPreview = false; }
  void SetUp() override {
    UpgradeScreenTest::SetUp();
    engine::RegisterTemplateComponent<TierUpRecorder>("TierUpRecorder")
        .Operation("OnReplace", &TierUpRecorder::OnReplace)
        .Operation("OnParkBack", &TierUpRecorder::OnParkBack)
        .Operation("OnFinish", &TierUpRecorder::OnFinish);
    // Car 1 in the game's own bodies: a first tier of 3, 3 and 2 stages, then a second.
    game::CarTier first = test::Tier(3, 3, 2), second = test::Tier(2, 2, 2);
    first.carAssetName = "Comet_T1";
    second.carAssetName = "Comet_T2";
    SetCars({test::MakeCar(1, {first, second})});
  }

  game::PitStopRenderScene* Scene() const {
    auto* loader = screen->gameObject().GetComponent<game::RenderSceneLoader>();
    return loader != nullptr ? dynamic_cast<game::PitStopRenderScene*>(loader->CurrentRenderScene()) : nullptr;
  }
};

TEST_F(PitStopSceneTest, TheScreenFilmsThePitStopAndTheScenesAnimationPlaysTheTierUpInOrder) {
  SetBalances(100000, 0);
  Levels(1).weightLevel = 2;
  Levels(1).maxSpeedLevel = 2;
  Open(1);
  Settle();
  game::PitStopRenderScene* scene = Scene();
  ASSERT_NE(nullptr, scene) << "the window's loader loaded the pit stop";
  ASSERT_NE(nullptr, scene->CurrentCar());
  EXPECT_EQ("Comet_T1", scene->CurrentCar()->currentCarDef().carAssetName);
  EXPECT_EQ(game::Constants::PitstopSceneLayer(), scene->CurrentCar()->carBody->layer());
  EXPECT_TRUE(scene->Cam->isActiveAndEnabled());
  EXPECT_EQ(nullptr, scene->Cam->targetTexture()) << "the pit stop films the screen behind the UI";
  EXPECT_FALSE(raceCamera->enabled());
  EXPECT_EQ(1, game::PreviewScreens::OpenCount());

  auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<TierUpRecorder>();
  recorder->scene = scene;
  recorder->screen = screen;
  scene->onUpgradeTierReplace.Add(*recorder, "OnReplace");
  scene->onUpgradeTierParkBack.Add(*recorder, "OnParkBack");
  scene->onUpgradeTierFinish.Add(*recorder, "OnFinish");

  screen->UpgradeSpec(Spec::Acceleration);  // the tier's last stage
  EXPECT_FALSE(screen->IsShowed());
  Frames(30);
  EXPECT_TRUE(recorder->moments.empty()) << "the car is still driving out";
  Frames(210);
  EXPECT_EQ((std::vector<std::string>{"replace Comet_T2 hidden", "park back Comet_T2 hidden", "finish Comet_T2 shown"}),
            recorder->moments)
      << "the body is swapped at the replace moment and the screen is back when the animation ends";
  EXPECT_EQ("2", Text("SafeArea/Tier/Current/Number"));
  EXPECT_TRUE(scene->Cam->isActiveAndEnabled()) << "the pit stop still films under the screen";
  EXPECT_FALSE(raceCamera->enabled());

  screen->Finish();
  Settle();
  EXPECT_FALSE(scene->Cam->isActiveAndEnabled()) << "the hidden pit stop costs nothing";
  EXPECT_TRUE(raceCamera->enabled());
  EXPECT_EQ(0, game::PreviewScreens::OpenCount());
}

}  // namespace
