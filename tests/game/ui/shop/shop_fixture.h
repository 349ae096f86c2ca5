#pragma once
// The game's own shop and season-pass window templates under a windows layer with a UIController,
// the game's preview scenes, the framework's layers, a profile of the test's own, and a stand-in no-money popup that records
// the record it was shown with.
#include <memory>
#include <string>

#include "engine/anim/anim_components.h"
#include "engine/core/game_object.h"
#include "engine/resources/template.h"
#include "engine/ui/text_label.h"
#include "game/data/the.h"
#include "game/ui/render_scenes/preview_scenes.h"
#include "game/ui/season_pass/season_pass_components.h"
#include "game/ui/shop/shop_components.h"
#include "sdk/publisher/zunder.h"
#include "tests/framework/framework_test.h"
#include "tests/game/ui/windows/window_fixture.h"

namespace test {

class ShopWindowsTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    engine::RegisterAnimComponents();
    game::RegisterShopComponents();
    game::RegisterRenderScenes();  // the windows' preview scenes and their standing cars
    game::RegisterSeasonPassComponents();
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    sdk::publisher::Zunder::StandIn().settings.adverts.rewardedAvailable = true;
    sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = false;
    noMoney = &AddWindow<NoMoneyStub>("NoMoney");
  }
  void TearDown() override {
    WindowsTest::TearDown();
    game::PlayerProfile::Set(nullptr);
  }

  static void SetProfile(const engine::Json& fields) { engine::FromJsonValue(fields, *game::The::PlayerProfile()); }
  static game::PlayerProfile& Profile() { return *game::The::PlayerProfile(); }

  static std::string Text(const engine::Component& under, const char* path) {
    engine::Transform* found = under.transform().Find(path);
    EXPECT_NE(nullptr, found) << path;
    auto* label = found != nullptr ? found->gameObject().GetComponent<engine::TextLabel>() : nullptr;
    return label != nullptr ? label->text() : std::string();
  }
  static bool Active(const engine::Component& under, const char* path) {
    engine::Transform* found = under.transform().Find(path);
    EXPECT_NE(nullptr, found) << path;
    return found != nullptr && found->gameObject().activeInHierarchy();
  }

  void PressBack() {
    input.Add(Now(), engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    Frame();
    input.Add(Now(), engine::InputEvent::KeyUp(engine::KeyCode::Escape));
    Frame();
  }

  game::NotEnoughMoneyScreenUIParameters* NoMoneyRecord() const {
    return dynamic_cast<game::NotEnoughMoneyScreenUIParameters*>(noMoney->parameters.get());
  }

  FrameworkLayers layers;
  NoMoneyStub* noMoney = nullptr;
};

inline void Click(framework::AnimatedButton& button) {
  engine::PointerEventData data;
  button.OnPointerClick(data);
}

}  // namespace test
