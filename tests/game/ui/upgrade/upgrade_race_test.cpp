// The pit stop in the game's flow: after a race the real upgrade screen opens, its buttons buy the
// top speed stages, and in the next race the player's car shows the new top speed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "engine/ui/pointer_events.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/race/cars/player_car_actor.h"
#include "game/ui/main/main_ui.h"
#include "game/ui/upgrade/upgrade_screen_ui.h"
#include "game/ui/windows/ui_controller.h"
#include "tests/game/flow/level/race_flow_fixture.h"

namespace {

using game::Spec;
using game::UpgradeCarHelper;

class UpgradeRaceTest : public test::RaceFlowTest {
 protected:
  // Drives the player's car flat out for `seconds` and returns the top speed it showed.
  float TopShownSpeed(double seconds) {
    float top = 0.0f;
    auto shown = game::The::EventManager().PlayerCarSpeedChanged.Subscribe([&top](float speed) { top = std::max(top, speed); });
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      if (game::IPlayerCarControls* car = game::PlayerCarControls::Current()) car->EnableCarAcceleration();
      Frame(kFrame);
    }
    game::The::EventManager().PlayerCarSpeedChanged.Unsubscribe(shown);
    return top;
  }
  static void Click(game::UpgradeScreenUI& screen, const char* path) {
    engine::Transform* found = screen.transform().Find(path);
    ASSERT_NE(nullptr, found) << path;
    engine::PointerEventData data;
    found->gameObject().GetComponent<framework::AnimatedButton>()->OnPointerClick(data);
  }
};

TEST_F(UpgradeRaceTest, TopSpeedBoughtAtThePitStopIsReachedInTheNextRace) {
  engine::Random::Seed(24);  // a race depends on its seed and level only
  StartFlow(0);
  game::RegisterMainUiComponents();
  const std::string_view upgradeOnly[] = {"UI/Windows/UpgradeScreenUI"};
  game::BuildMainUi(upgradeOnly);  // the upgrade screen for real, the stand-in for the other windows
  profile().AddCurrency(100000, game::ECurrencyIncomeSource::Undefined);
  const int car = profile().SelectedCarID();
  const int topSpeedBefore = UpgradeCarHelper::GetSpecValueCurrent(car, Spec::TopSpeed);

  StartRace();
  EXPECT_NEAR(static_cast<float>(topSpeedBefore), TopShownSpeed(20.0), 1.0f) << "flat out on the first level";

  windows->ClearRecord();
  game::Level::Current()->SetPlayerCarPlaceInRace(1);
  const int loadedBefore = loadedCount;
  game::The::EventManager().PlayerFinished.Invoke();
  auto* screen = game::UIController::Current()->GetWindow<game::UpgradeScreenUI>();
  ASSERT_NE(nullptr, screen);
  ASSERT_TRUE(RunUntil([&] { return screen->IsShowed(); })) << "the pit stop opens the upgrade screen";
  while (!UpgradeCarHelper::IsSpecMax(car, Spec::TopSpeed))
    Click(*screen, "SafeArea/Sheet/SpecTopSpeed/Upgrade/UpgradeActive");
  const int topSpeedAfter = UpgradeCarHelper::GetSpecValueCurrent(car, Spec::TopSpeed);
  ASSERT_GT(topSpeedAfter, topSpeedBefore);
  Click(*screen, "SafeArea/Sheet/ContinueButton");
  ASSERT_TRUE(RunUntil([&] { return loadedCount > loadedBefore; })) << "the chain goes on to the next level";

  StartRace();
  EXPECT_NEAR(static_cast<float>(topSpeedAfter), TopShownSpeed(20.0), 1.0f) << "the upgraded top speed";
}

}  // namespace
