#pragma once
// A screen with scripted touches (the UI fixture) plus the framework's ticker and layers.
#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"
#include "framework/update/updates_system.h"
#include "framework/utils/static_instances.h"
#include "tests/engine/ui/ui_fixture.h"

namespace test {

class WidgetsTest : public UiTest {
 protected:
  WidgetsTest() {
    framework::StaticInstances::ResetForTests();
    ticker = framework::UpdatesSystem::CreateInstanceIfNone(false);
    framework::UpdateLayersManager::Create(*ticker);
  }
  ~WidgetsTest() override { framework::StaticInstances::ResetForTests(); }

  framework::UpdatesSystem* ticker = nullptr;
};

}  // namespace test

// The rectangle builder moved out of UiTest; the widget tests call it unqualified.
using test::MakeRect;
