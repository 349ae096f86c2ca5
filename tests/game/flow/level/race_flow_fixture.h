#pragma once
// The game's flow on the shipped levels and data, headless, its saved progress in a settings file
// of a throw-away data folder, every window recorded and answered with its default button. Races
// are ended by the player's finish with a chosen place, so a test runs in a few seconds.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/resources/resource_store.h"
#include "engine/serialize/json_text.h"
#include "engine/serialize/record.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "game/flow/flow_session.h"
#include "game/flow/level/level.h"
#include "game/flow/level/race_phase.h"
#include "game/race/input/player_car_controls.h"
#include "game/ui/recording_window_controller.h"
#include "tests/support/engine_fixture.h"

namespace test {

class RaceFlowTest : public EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  RaceFlowTest() {
    framework::StaticInstances::ResetForTests();
    std::string pattern = (std::filesystem::temp_directory_path() / "race-flow-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dataFolder = pattern;
    OpenStore();
    input.Add(0.0, engine::InputEvent::ScreenSize(1080, 1920));
    loaded = game::The::EventManager().LevelLoaded.Subscribe([this] { ++loadedCount; });
  }

  void TearDown() override {
    session.reset();
    game::The::EventManager().LevelLoaded.Unsubscribe(loaded);
    game::PlayerCarControls::SetSource(nullptr);
    EngineTest::TearDown();
    framework::StaticInstances::ResetForTests();
    engine::KeyValueStore::SetShared(nullptr);
    std::filesystem::remove_all(dataFolder);
  }

  void OpenStore() {
    engine::KeyValueStore::SetShared(engine::KeyValueStore::Open(dataFolder / engine::KeyValueStore::kFileName));
  }

  // Levels of the shipped list changed by `edit` (which gets the list's JSON array).
  void EditLevels(const std::function<void(engine::Json&)>& edit) {
    engine::Json json = engine::ToJsonValue(game::The::LevelsConfig());
    edit(json["m_LevelConfigs"]);
    engine::FromJsonValue(json, game::The::LevelsConfig());
  }

  void StartFlow(int firstLevelIndex = -1) {
    session = std::make_unique<game::FlowSession>(firstLevelIndex);
    windows = dynamic_cast<game::RecordingWindowController*>(game::IWindowController::Current());
    ASSERT_NE(windows, nullptr);
  }

  bool RunUntil(const std::function<bool()>& done, double seconds = 30.0) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      if (done()) return true;
      Frame(kFrame);
    }
    return done();
  }

  // Through the start screen and the countdown to the racing cars.
  void StartRace() {
    ASSERT_TRUE(RunUntil([] { return game::Level::Current() != nullptr && game::RacePhase::Current() == game::ERacePhase::Racing; }))
        << "the race did not start";
  }

  // The player's finish in `place`, then the post-race chain and the transition to the next level.
  void FinishRace(int place) {
    ASSERT_NE(game::Level::Current(), nullptr);
    windows->ClearRecord();
    game::Level::Current()->SetPlayerCarPlaceInRace(place);
    const int loadedBefore = loadedCount;
    game::The::EventManager().PlayerFinished.Invoke();
    ASSERT_TRUE(RunUntil([&] { return loadedCount > loadedBefore; })) << "the chain did not reach the next level";
  }

  // The windows since the finish, up to the next level's start screen (whose answer may come in
  // the frame the transition ends).
  std::vector<std::string> Opened() const {
    std::vector<std::string> names;
    for (std::string_view name : windows->OpenedWindowNames()) {
      names.emplace_back(name);
      if (name == "StartScreenUI") break;
    }
    return names;
  }

  template <class Record>
  Record* FirstRecord(game::EWindow window) const {
    for (const auto& opening : windows->openings()) {
      if (opening.window == window) return dynamic_cast<Record*>(opening.parameters.get());
    }
    return nullptr;
  }

  double OpeningTime(game::EWindow window) const {
    for (const auto& opening : windows->openings()) {
      if (opening.window == window) return opening.time;
    }
    return -1.0;
  }

  engine::Json SavedProfile() const {
    return engine::Json::parse(engine::KeyValueStore::Shared().GetString(game::PlayerProfile::kSaveKey, "{}"));
  }

  game::PlayerProfile& profile() { return *game::The::PlayerProfile(); }
  game::RewardsAndProgressionGameParameters::Data& rewards() { return game::The::RewardsAndProgressionParameters(); }

  std::filesystem::path dataFolder;
  engine::ResourceStore store;
  engine::ScriptedInputSource input;
  engine::InputSystem inputSystem{input};
  std::unique_ptr<game::FlowSession> session;
  game::RecordingWindowController* windows = nullptr;
  int loadedCount = 0;
  framework::GameEvent<>::Handler loaded;
};

}  // namespace test
