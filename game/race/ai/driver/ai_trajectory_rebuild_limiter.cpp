#include "game/race/ai/driver/ai_trajectory_rebuild_limiter.h"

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
  if (rebuildsWasPerformedDuringFrame >= MaxRebuildsAllowedPerFrame) return false;
  if (!setOfAIAgentIDsWithRebuildedTrajectory.insert(agentID).second) return false;
  ++rebuildsWasPerformedDuringFrame;
  return true;
}

void AITrajectoryRebuildLimiter::OnAgentLeft(int agentID) {
  if (AIAgentsCount > 0) --AIAgentsCount;
  setOfAIAgentIDsWithRebuildedTrajectory.erase(agentID);
}

void AITrajectoryRebuildLimiter::UpdateObject(float) {
  if (!resetRebuildsLimit) return;
  resetRebuildsLimit = false;
  rebuildsWasPerformedDuringFrame = 0;
  if (static_cast<int>(setOfAIAgentIDsWithRebuildedTrajectory.size()) >= AIAgentsCount)
    setOfAIAgentIDsWithRebuildedTrajectory.clear();
}

}  // namespace game
