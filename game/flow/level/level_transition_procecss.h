#pragma once
// The change from one level to the next while the transition window covers the screen: the race
// cleared, the player's car and the level object loaded side by side, the level set up after the
// last of the two, unused assets released, a short settle, then the rate-app prompt and the
// interstitial between races, and LevelLoaded. A level that cannot be raced gives way to the next
// one of its kind. It keeps itself alive until it completes.
#include <memory>

#include "framework/resources/delayed_operation.h"
#include "framework/resources/delayed_resource_request_wrapper.h"
#include "engine/resources/template.h"

namespace game {

class LevelTransitionProcecss final : public framework::IDelayedOperation,
                                      public std::enable_shared_from_this<LevelTransitionProcecss> {
 public:
  static constexpr float DelayAfterResourcesUnload = 0.15f;

  void Start(Action completionCallback) override;

 private:
  using LoadWrapper = framework::DelayedResourceRequestWrapper<engine::Template>;

  void LoadLevel();
  void StartLoad(std::unique_ptr<LoadWrapper>& slot, std::unique_ptr<LoadWrapper> wrapper);
  void OnResourceLoaded();
  void OnResourcesLoaded();
  void Complete();

  Action completionCallback;
  int startedLevelResourceLoadOperationsNumber = 0;
  int skippedLevels = 0;
  std::unique_ptr<LoadWrapper> playerCarLoad;
  std::unique_ptr<LoadWrapper> levelLoad;
  std::shared_ptr<LevelTransitionProcecss> self;
};

}  // namespace game
