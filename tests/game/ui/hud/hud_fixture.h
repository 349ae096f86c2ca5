#pragma once
// The race HUD window from its shipped template on a scripted screen with the ticker and its
// layers, a profile of the test's own and a stand-in player car of a chosen top speed.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/data/the.h"
#include "game/race/cars/player_car_actor.h"
#include "game/ui/hud/gameplay_screen_ui.h"
#include "game/ui/hud/hud_components.h"
#include "tests/framework/ui/widgets_fixture.h"

namespace test {

class HudTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    game::RegisterHudComponents();
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    canvas = &MakeCanvas("UI", 0, true);
  }
  void TearDown() override {
    WidgetsTest::TearDown();
    game::PlayerProfile::Set(nullptr);
  }

  // The shipped HUD under the canvas, inactive as authored, set up as its controller would.
  game::GameplayScreenUI& MakeHud() {
    hudTemplate = store.Load<engine::Template>("UI/Windows/GameplayScreenUI");
    EXPECT_NE(hudTemplate, nullptr) << "the HUD template ships in assets/UI/Windows";
    engine::GameObject* object = hudTemplate->Instantiate(&canvas->transform());
    auto* hud = object->GetComponent<game::GameplayScreenUI>();
    EXPECT_NE(hud, nullptr);
    hud->EnsureInit();
    return *hud;
  }

  void Show(game::GameplayScreenUI& hud, int cars, int laps, bool levelNumber = true) {
    hud.Show(std::make_shared<game::GameplayScreenUIParameters>(cars, laps, levelNumber));
    Frames(20);  // past the show animation
  }

  // A player car of the given tier top speed (km/h), current for the HUD.
  game::PlayerCarActor& MakePlayerCar(int maxSpeed) {
    auto* object = engine::GameObject::Create("PlayerCar");
    object->SetActive(false);
    auto* car = object->AddComponent<game::PlayerCarActor>();
    car->SetMaxSpeedByCarTier(maxSpeed);
    car->MakeCurrent();
    return *car;
  }

  // The object of the HUD named `path` below its root ("Safe/Speed/Value").
  static engine::GameObject& Child(game::GameplayScreenUI& hud, const std::string& path) {
    engine::Transform* found = hud.transform().Find(path);
    if (found == nullptr) throw std::runtime_error("no HUD child " + path);
    return found->gameObject();
  }
  static std::string Text(game::GameplayScreenUI& hud, const std::string& path) {
    return Child(hud, path).GetComponent<engine::TextLabel>()->text();
  }

  static game::EventManager& Events() { return game::The::EventManager(); }

  engine::ResourceStore store;
  engine::TemplateHandle hudTemplate;
  engine::Canvas* canvas = nullptr;
};

}  // namespace test
