#pragma once
// The steps that build a level and turn the start button into the race: the first level, built at
// once when the main scene has loaded; the two halves of every later level's set-up, around its
// load during the transition; the start actions with their countdown.
namespace game {

class LevelSetupUtility {
 public:
  static constexpr float RaceStartCountdownDelay = 3.5f;

  LevelSetupUtility() = delete;

  // The first level, synchronously; every failing step is rethrown with a message starting
  // "[PerfromInitialSetup] ". Then LevelLoaded.
  static void PerfromInitialSetup();
  static void SetupLevelBeforeLoad();
  static void SetupLevelAfterLoad();

  static void OnPlayerReadyCommonLevel();
  static void OnPlayerReadyBossLevel();
  static void OnCountDownFinished();
  static void OnArriveFinishBossLevel();
  // Shows the transition window over the current screen with a new LevelTransitionProcecss.
  static void PerformLevelTransition();
};

}  // namespace game
