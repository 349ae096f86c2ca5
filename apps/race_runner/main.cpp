// Runs headless races and prints, per race, the places, lap and finish times, respawns, crashes,
// leaders, stuck cars and standings events.
//   headless_race <level> [car count = 1] [laps = 1] [seed = 1] [race count = 1] [player = sweep|line]
// Race i of a run uses the seed + i. The scripted player "sweep" drags across the road every 150 m,
// "line" takes the inside of the bends and goes round what is ahead. Exits non-zero when the
// player's car did not finish a race.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/race_runner/runner/bot_opponents.h"
#include "apps/race_runner/runner/race_runner.h"
#include "engine/core/engine.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: headless_race <level> [car count] [laps] [seed] [race count] [sweep|line]\n");
    return 2;
  }
  race_runner::RaceSettings settings;
  settings.level = argv[1];
  settings.carCount = argc > 2 ? std::atoi(argv[2]) : 1;
  settings.lapsNumber = argc > 3 ? std::atoi(argv[3]) : 1;
  const unsigned long firstSeed = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 1;
  const int raceCount = argc > 5 ? std::atoi(argv[5]) : 1;
  if (argc > 6 && std::string(argv[6]) == "line") settings.scriptedPlayer = race_runner::EScriptedPlayer::RacingLine;
  int failures = 0;
  for (int race = 0; race < raceCount; ++race) {
    settings.seed = static_cast<uint32_t>(firstSeed + static_cast<unsigned long>(race));
    engine::Engine engine;
    engine::ResourceStore store;
    race_runner::RaceResult result;
    {
      race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
      result = runner.Run(settings);
    }
    std::printf("%s\n", result.ToText().c_str());
    if (!result.isPlayerFinished) ++failures;
    engine.Shutdown();
    framework::StaticInstances::ResetForTests();  // the ticker and tuning of this race's engine
  }
  return failures == 0 ? 0 : 1;
}
