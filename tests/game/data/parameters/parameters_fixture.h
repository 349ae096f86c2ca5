#pragma once
// A fresh engine, throw-away asset roots and no cached tuning assets from earlier tests.
#include "framework/utils/static_instances.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace test {

class ParametersTest : public EngineTest {
 protected:
  ParametersTest() { framework::StaticInstances::ResetForTests(); }
  ~ParametersTest() override { framework::StaticInstances::ResetForTests(); }

  AssetFolder assets;
};

}  // namespace test
