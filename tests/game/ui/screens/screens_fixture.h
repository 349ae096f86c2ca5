#pragma once
// The game's own window templates under a windows layer with the controller, a fresh profile and
// settings over an in-memory store, and the ticker's layers; touches are scripted.
#include <memory>
#include <string>

#include "engine/anim/anim_components.h"
#include "engine/resources/template.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/profile/player_profile.h"
#include "game/data/settings/player_settings.h"
#include "game/ui/screens/screen_components.h"
#include "tests/framework/framework_test.h"
#include "tests/game/ui/windows/window_fixture.h"

namespace test {

class ScreensTest : public WindowsTest {
 protected:
  void SetUp() override {
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    WindowsTest::SetUp();
    engine::RegisterAnimComponents();
    game::RegisterScreenComponents();
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    game::PlayerSettings::Load();
  }
  void TearDown() override {
    WindowsTest::TearDown();
    game::PlayerProfile::Set(nullptr);
  }

  // A finger down at the centre of `rect`, held for a frame, then lifted.
  void Press(const engine::RectTransform& rect) { input.Add(Now(), engine::InputEvent::FingerDown(1, ScreenCentre(rect))); Frame(); }
  void Release(const engine::RectTransform& rect) { input.Add(Now(), engine::InputEvent::FingerUp(1, ScreenCentre(rect))); Frame(); }
  void TapOn(const engine::GameObject& object) {
    const auto& rect = *object.GetComponent<engine::RectTransform>();
    Press(rect);
    Release(rect);
  }
  static engine::Vector2 ScreenCentre(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  static engine::GameObject& Child(const engine::Component& window, const char* path) {
    engine::Transform* found = window.transform().Find(path);
    EXPECT_NE(nullptr, found) << path;
    return found->gameObject();
  }
  static bool Active(const engine::Component& window, const char* path) { return Child(window, path).activeInHierarchy(); }

  static void SetProfile(const engine::Json& fields) { engine::FromJsonValue(fields, *game::PlayerProfile::Current()); }

  FrameworkLayers layers;
};

}  // namespace test
