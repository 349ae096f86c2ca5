#pragma once
// The game's flow running in the current engine without the start-up sequence: what start-up
// would have made (the ticker and its layers, the sound and effects managers, the touch input, the
// saved profile and settings), the main scene's objects built at once, then the first level and on
// through every race, post-race chain and transition. For the game until start-up owns the flow,
// and for tests, benchmarks and the soak. Needs a current engine and resource store; the settings
// store is the shared one.
namespace game {

class FlowSession {
 public:
  // `firstLevelIndex` >= 0 overrides the saved level index.
  explicit FlowSession(int firstLevelIndex = -1);
  ~FlowSession();
  FlowSession(const FlowSession&) = delete;
  FlowSession& operator=(const FlowSession&) = delete;
};

}  // namespace game
