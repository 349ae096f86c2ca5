/*
 * Grants rebuilds from two records: a count for the current frame and a list of agents already
 * served in this round. The late update clears the count when a reset was requested, and the list
 * once the round is complete.
 */
#include "game/race/ai/driver/ai_trajectory_rebuild_limiter.h"

#include <algorithm>
#include <memory>

#include "framework/update/update_layer_extensions.h"
#include "framework/utils/static_instances.h"

namespace game {
namespace {
std::unique_ptr<AITrajectoryRebuildLimiter> s_Instance;
}

AITrajectoryRebuildLimiter& AITrajectoryRebuildLimiter::Instance() {
  if (!s_Instance) {
    s_Instance = std::make_unique<AITrajectoryRebuildLimiter>();
    framework::StaticInstances::OnCreated([] { s_Instance.reset(); });
    framework::AddToUpdate(framework::EUpdateLayer::LateUpdate, s_Instance.get());
  }
  return *s_Instance;
}

bool AITrajectoryRebuildLimiter::IsTrajectoryCanBeRebuilded(int agentID) {
  // A granted call takes a slot at once, so ask only when a rebuild will follow.
  if (rebuildsWasPerformedDuringFrame >= MaxRebuildsAllowedPerFrame) return false;
  auto& rebuilt = setOfAIAgentIDsWithRebuildedTrajectory;
  if (std::find(rebuilt.begin(), rebuilt.end(), agentID) != rebuilt.end()) return false;
  rebuilt.push_back(agentID);
  ++rebuildsWasPerformedDuringFrame;
  return true;
}

void AITrajectoryRebuildLimiter::OnAgentLeft(int agentID) {
  if (AIAgentsCount > 0) --AIAgentsCount;
  // A departed agent left in the list could end the round before a remaining one had its turn.
  std::erase(setOfAIAgentIDsWithRebuildedTrajectory, agentID);
}

void AITrajectoryRebuildLimiter::UpdateObject(float) {
  if (!resetRebuildsLimit) return;
  resetRebuildsLimit = false;
  rebuildsWasPerformedDuringFrame = 0;
  // Five agents are served as 2, 2 and 1, then a new round opens.
  if (static_cast<int>(setOfAIAgentIDsWithRebuildedTrajectory.size()) >= AIAgentsCount)
    setOfAIAgentIDsWithRebuildedTrajectory.clear();
}

}  // namespace game
