#pragma once
// A fresh engine per test, stepped with chosen frame deltas, with the log captured.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace test {

class EngineTest : public testing::Test {
 protected:
  engine::Engine engine;
  engine::LogCapture log;

  // Objects go while the test's own members still live, since their hooks may use them.
  void TearDown() override { engine.Shutdown(); }

  void Frame(float delta = 1.0f / 60.0f) { engine.RunFrame(delta); }
  void Frames(int count, float delta = 1.0f / 60.0f) { engine.RunFrames(count, delta); }
};

}  // namespace test
