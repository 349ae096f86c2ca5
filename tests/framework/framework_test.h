#pragma once
// A fresh engine with the ticker and its nine layers, and no framework statics left from earlier tests.
#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"
#include "framework/update/updates_system.h"
#include "framework/utils/static_instances.h"
#include "tests/support/engine_fixture.h"

namespace test {

// The ticker and its layers over the current engine; the framework statics go with it.
struct FrameworkLayers {
  FrameworkLayers() {
    framework::StaticInstances::ResetForTests();
    ticker = framework::UpdatesSystem::CreateInstanceIfNone(false);
    framework::UpdateLayersManager::Create(*ticker);
  }
  ~FrameworkLayers() { framework::StaticInstances::ResetForTests(); }
  FrameworkLayers(const FrameworkLayers&) = delete;
  FrameworkLayers& operator=(const FrameworkLayers&) = delete;

  framework::UpdatesSystem* ticker = nullptr;
};

class FrameworkTest : public EngineTest {
 protected:
  FrameworkLayers layers;
  framework::UpdatesSystem* ticker = layers.ticker;
};

}  // namespace test
