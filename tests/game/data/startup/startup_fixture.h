#pragma once
// A game started as the application starts it, on the shipped assets, saving into a throw-away
// data folder named by RACE_DATA_DIR. `Run` plays one whole run of the game (its own engine and
// resource store, quit at the end), so two calls are a quit and a restart on the same saves.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/resources/resource_store.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/startup/enter_point.h"
#include "game/flow/level/level.h"
#include "sdk/publisher/zunder.h"

namespace test {

class StartupTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 90.0f;

  StartupTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "race-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dataFolder = pattern;
    if (const char* before = std::getenv("RACE_DATA_DIR")) dataFolderBefore = before;
    setenv("RACE_DATA_DIR", dataFolder.c_str(), 1);
  }
  ~StartupTest() override {
    if (dataFolderBefore.empty()) unsetenv("RACE_DATA_DIR");
    else setenv("RACE_DATA_DIR", dataFolderBefore.c_str(), 1);
    std::filesystem::remove_all(dataFolder);
  }

  // The remote configuration file the SDK stand-in reads in the next runs.
  void WriteRemoteConfig(const std::string& text) {
    remoteConfig = dataFolder / "remote.json";
    std::ofstream(remoteConfig, std::ios::binary) << text;
  }

  // One run of the game: boot, `frames` frames, then `during` (still inside the run), then quit.
  void Run(int frames, const std::function<void()>& during = {}) {
    framework::StaticInstances::ResetForTests();
    engine::KeyValueStore::SetShared(nullptr);  // opened again from the data folder, as at launch
    {
      engine::Engine engine;
      engine::ResourceStore store;
      engine::ScriptedInputSource input;
      engine::InputSystem inputSystem{input};
      if (startPressSeconds >= 0.0) {
        const engine::Vector2 centre{270.0f, 480.0f};  // the default 540 x 960 screen
        input.Add(startPressSeconds, engine::InputEvent::FingerDown(1, centre));
        input.Add(startPressSeconds + 0.1, engine::InputEvent::FingerUp(1, centre));
      }
      sdk::publisher::Zunder::StandIn().settings.analyticsFile = "-";
      sdk::publisher::Zunder::StandIn().settings.remoteConfigFile = remoteConfig;
      sdk::publisher::Zunder::StandIn().settings.framesUntilReady = sdkFramesUntilReady;
      if (beforeBoot) beforeBoot();
      game::EnterPoint::Boot();
      engine.RunFrames(frames, kFrame);
      if (during) during();
      // The race in progress is static state that outlives the run otherwise (its parts would leave
      // the layers of a run long gone).
      if (game::Level* level = game::Level::Current()) level->Clear();
      engine.Shutdown();
    }
    framework::StaticInstances::ResetForTests();
    engine::KeyValueStore::SetShared(nullptr);
  }

  // Index of the first captured line holding `fragment`; -1 when none does.
  int LineIndex(std::string_view fragment) const {
    for (size_t i = 0; i < log.lines().size(); ++i)
      if (log.lines()[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  int LinesWith(std::string_view fragment) const {
    int count = 0;
    for (const auto& line : log.lines()) count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return count;
  }

  std::filesystem::path dataFolder;
  std::string dataFolderBefore;  // the test process's own folder, back in place afterwards
  std::filesystem::path remoteConfig;
  int sdkFramesUntilReady = 1;
  double startPressSeconds = -1.0;  // >= 0: a finger on the start screen at this time of each run
  std::function<void()> beforeBoot;
  engine::LogCapture log;
};

}  // namespace test
