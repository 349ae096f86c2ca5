#pragma once
// Rations the opponents' trajectory rebuilds: at most two per frame, and every opponent gets one
// before any gets a second, so the costly search is spread over frames.
#include <vector>

#include "framework/update/updatable.h"

namespace game {

class AITrajectoryRebuildLimiter final : public framework::IUpdatable {
 public:
  static constexpr int MaxRebuildsAllowedPerFrame = 2;

  // Made on first use; it then joins the LateUpdate layer for the rest of the run.
  static AITrajectoryRebuildLimiter& Instance();

  bool IsTrajectoryCanBeRebuilded(int agentID);
  // The list gets room for every agent as it joins, so a rebuild mid-race allocates nothing.
  void OnAgentAdded() { setOfAIAgentIDsWithRebuildedTrajectory.reserve(static_cast<size_t>(++AIAgentsCount)); }
  void OnAgentLeft(int agentID);
  void RequestRebuildsLimitReset() { resetRebuildsLimit = true; }
  int AgentsCount() const { return AIAgentsCount; }

  bool CanBeRemovedFromUpdate() const override { return false; }
  // After each frame.
  void UpdateObject(float deltaTime) override;

 private:
  int rebuildsWasPerformedDuringFrame = 0;
  bool resetRebuildsLimit = false;
  int AIAgentsCount = 0;
  // A handful of opponents: a plain list that keeps its capacity allocates nothing per rebuild.
  std::vector<int> setOfAIAgentIDsWithRebuildedTrajectory;
};

}  // namespace game
