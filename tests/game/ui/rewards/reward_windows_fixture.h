#pragma once
// The post-race windows from their shipped templates under a windows layer with a UIController,
// a profile of the test's own in a throw-away settings file, and the advert stand-in answering
// on the next frames.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/anim_components.h"
#include "engine/resources/template.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "game/ui/rewards/reward_components.h"
#include "game/ui/widgets/widget_components.h"
#include "sdk/publisher/zunder.h"
#include "tests/framework/framework_test.h"
#include "tests/game/ui/windows/window_fixture.h"

namespace test {

class RewardWindowsTest : public WindowsTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    WindowsTest::SetUp();
    engine::RegisterAnimComponents();
    game::RegisterWidgetComponents();
    game::RegisterRewardComponents();
    std::string pattern = (std::filesystem::temp_directory_path() / "reward-windows-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    dataFolder = pattern;
    engine::KeyValueStore::SetShared(engine::KeyValueStore::Open(dataFolder / engine::KeyValueStore::kFileName));
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    sdk::publisher::Zunder::StandIn().settings.adverts = {};
  }
  void TearDown() override {
    WindowsTest::TearDown();
    game::PlayerProfile::Set(nullptr);
    engine::KeyValueStore::SetShared(nullptr);
    std::filesystem::remove_all(dataFolder);
  }

  // The shipped window template under the windows layer, authored inactive like the scene's.
  template <class T>
  T& LoadWindow(const char* name) {
    auto asset = store.Load<engine::Template>(std::string("UI/Windows/") + name);
    EXPECT_TRUE(asset) << name;
    engine::GameObject* object = asset->Instantiate(&windowsLayer->transform());
    object->SetActive(false);
    T* window = object->GetComponent<T>();
    EXPECT_NE(nullptr, window) << name;
    return *window;
  }

  // Runs frames until `done` or `seconds` of game time; the seconds it took.
  double RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const double start = engine::Time::time();
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame) && !done(); ++frame) Frame(kFrame);
    return engine::Time::time() - start;
  }
  void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  template <class T>
  static T* Find(engine::Component& under, const char* path) {
    engine::Transform* child = under.transform().Find(path);
    return child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
  }
  static bool Active(engine::Component& under, const char* path) {
    engine::Transform* child = under.transform().Find(path);
    return child != nullptr && child->gameObject().activeInHierarchy();
  }
  static void Click(framework::AnimatedButton& button) {
    engine::PointerEventData data;
    button.OnPointerClick(data);
  }

  FrameworkLayers layers;
  std::filesystem::path dataFolder;
};

}  // namespace test
