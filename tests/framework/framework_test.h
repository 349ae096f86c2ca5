#pragma once
// A fresh engine with the ticker and its nine layers, and no framework statics left from earlier tests.
#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"
#include "framework/update/updates_system.h"
#include "framework/utils/static_instances.h"
#include "tests/support/engine_fixture.h"

namespace test {

class FrameworkTest : public EngineTest {
 protected:
  FrameworkTest() {
    framework::StaticInstances::ResetForTests();
    ticker = framework::UpdatesSystem::CreateInstanceIfNone(false);
    framework::UpdateLayersManager::Create(*ticker);
  }
  ~FrameworkTest() override { framework::StaticInstances::ResetForTests(); }

  framework::UpdatesSystem* ticker = nullptr;
};

}  // namespace test
