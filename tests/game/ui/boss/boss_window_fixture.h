#pragma once
// The boss windows built from their shipped templates on a scripted 1080 x 1920 screen, with the
// ticker, the shipped boss lists and catalogue, adverts from the publisher's stand-in and a
// profile saved into a throw-away data folder.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/resources/template.h"
#include "engine/storage/key_value_store.h"
#include "framework/ui/animated_button.h"
#include "game/data/the.h"
#include "game/ui/boss/boss_components.h"
#include "game/ui/windows/ui_animated_window_base.h"
#include "sdk/publisher/zunder.h"
#include "tests/game/ui/widgets/widget_fixture.h"

namespace test {

class BossWindowsTest : public GameWidgetsTest {
 protected:
  void SetUp() override {
    GameWidgetsTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "boss-windows-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataFolder = pattern;
    engine::KeyValueStore::SetShared(engine::KeyValueStore::Open(dataFolder / engine::KeyValueStore::kFileName));
    game::RegisterBossComponents();
    Adverts(true);
  }
  void TearDown() override {
    GameWidgetsTest::TearDown();
    engine::KeyValueStore::SetShared(nullptr);
    std::filesystem::remove_all(dataFolder);
  }

  // The window of the template "UI/Windows/<name>", inactive under the canvas as the windows
  // layer holds it.
  template <class T>
  T& MakeWindow(const std::string& name) {
    engine::TemplateHandle handle = store.Load<engine::Template>("UI/Windows/" + name);
    EXPECT_TRUE(handle) << name;
    templates.push_back(handle);
    engine::GameObject* object = handle->Instantiate(&canvas->transform());
    object->SetActive(false);
    T* window = object->GetComponent<T>();
    EXPECT_NE(window, nullptr) << name;
    return *window;
  }

  // Shows the window and steps until its show animation has ended.
  void ShowAndSettle(game::UIAnimatedWindowBase& window, std::shared_ptr<game::UIWindowParameters> parameters) {
    window.Show(std::move(parameters));
    for (int i = 0; i < 120 && !window.IsShowed(); ++i) Frame();
    ASSERT_TRUE(window.IsShowed());
  }

  // Steps frames of 1/60 s for `seconds` of game time.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  static void Click(framework::AnimatedButton& button) {
    engine::PointerEventData data;
    button.OnPointerClick(data);
  }

  static void Adverts(bool available) {
    sdk::publisher::Zunder::StandIn().settings.adverts.rewardedAvailable = available;
    sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = false;
  }

  static game::RewardsAndProgressionGameParameters::Data& rewards() { return game::The::RewardsAndProgressionParameters(); }
  static game::BossGameData& boss() { return game::The::PlayerProfile()->BossData(); }

  // A component of the window's tree by object name.
  template <class T>
  static T* Find(engine::Component& window, const char* path) {
    engine::Transform* found = window.transform().Find(path);
    return found != nullptr ? found->gameObject().GetComponent<T>() : nullptr;
  }

  std::filesystem::path dataFolder;
};

}  // namespace test
