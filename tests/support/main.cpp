#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests read the log through LogCapture; the console stays quiet unless asked for.
  if (std::getenv("RACE_TEST_LOG") == nullptr) engine::Log::SetConsoleEnabled(false);
  return RUN_ALL_TESTS();
}
