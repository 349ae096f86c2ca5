#pragma once
// Animations played one after another on one layer, with a callback at the end.
#include <memory>
#include <vector>

#include "framework/animations/animation_parameters.h"
#include "framework/utils/callback.h"

namespace framework {

class AnimationSequence {
 public:
  using Action = Callback<void()>;

  explicit AnimationSequence(IUpdater& updater) : updater(updater) {}
  AnimationSequence(const AnimationSequence&) = delete;
  AnimationSequence& operator=(const AnimationSequence&) = delete;
  ~AnimationSequence() { Stop(); }

  void AddAnimationParameters(std::shared_ptr<AnimationParametersBase> parameters);
  // Nothing while playing. A sequence without steps throws std::out_of_range and stays stopped.
  void Start(Action completeCallback);
  // The current animation stops where it is; the callback does not run.
  void Stop();
  void StopAndClear();
  bool IsPlaying() const { return isStarted; }

 private:
  void StartPlayingStep();
  void OnStepCompleted();

  IUpdater& updater;
  bool isStarted = false;
  int playingIndex = 0;
  Action onCompletedCallback;
  std::shared_ptr<AnimationBase> playingAnimation;
  std::vector<std::shared_ptr<AnimationParametersBase>> animationParametersSequence;
};

}  // namespace framework
