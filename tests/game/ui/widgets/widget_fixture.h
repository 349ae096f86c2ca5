#pragma once
// The screens' widgets on a scripted screen with the ticker, a profile of the test's own and the
// game's animator controllers; widgets are built from template texts as the windows do.
#include <memory>
#include <string>

#include "engine/anim/anim_components.h"
#include "engine/anim/animator.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/the.h"
#include "game/ui/widgets/widget_components.h"
#include "tests/framework/ui/widgets_fixture.h"

namespace test {

class GameWidgetsTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    engine::RegisterUiComponents();
    engine::RegisterUiClipProperties();
    engine::RegisterAnimComponents();
    game::RegisterWidgetComponents();
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    canvas = &MakeCanvas("UI");
  }
  void TearDown() override {
    WidgetsTest::TearDown();
    game::PlayerProfile::Set(nullptr);
  }

  // Instances a template text under the canvas; `id` picks the component to return.
  template <class T>
  T* Build(const std::string& text, const char* path = "Test/Widget") {
    auto parsed = engine::Template::Parse(text, path);
    EXPECT_TRUE(parsed) << text;
    templates.push_back(parsed);
    engine::GameObject* object = parsed->Instantiate(&canvas->transform());
    return object->GetComponentInChildren<T>(true);
  }

  static void SetProfile(const engine::Json& fields) { engine::FromJsonValue(fields, *game::The::PlayerProfile()); }

  engine::ResourceStore store;
  engine::Canvas* canvas = nullptr;
  std::vector<engine::TemplateHandle> templates;
};

}  // namespace test
