/*
 * Plays steps as a chain: the completion of one starts the next, with playingIndex as the
 * position, until the last has finished and the callback runs.
 */
#include "framework/animations/animation_sequence.h"

#include <stdexcept>

namespace framework {

void AnimationSequence::AddAnimationParameters(std::shared_ptr<AnimationParametersBase> parameters) {
  animationParametersSequence.push_back(std::move(parameters));
}

void AnimationSequence::Start(Action completeCallback) {
  if (isStarted) return;
  if (animationParametersSequence.empty()) throw std::out_of_range("AnimationSequence has no steps to play.");
  playingIndex = 0;
  onCompletedCallback = std::move(completeCallback);
  isStarted = true;
  StartPlayingStep();
}

void AnimationSequence::StartPlayingStep() {
  playingAnimation = animationParametersSequence[static_cast<size_t>(playingIndex)]->StartAnimation(updater);
  playingAnimation->Completed.Subscribe({this, &AnimationSequence::OnStepCompleted});
}

// With three steps the index becomes 1, then 2, then 3, which equals the size and ends the run.
void AnimationSequence::OnStepCompleted() {
  ++playingIndex;
  if (playingIndex < static_cast<int>(animationParametersSequence.size())) {
    StartPlayingStep();
    return;
  }
  // The callback is moved to a local and the state reset before it runs, so it can call Start
  // again without the new run being wiped.
  const Action callback = std::move(onCompletedCallback);
  onCompletedCallback = nullptr;
  isStarted = false;
  playingAnimation.reset();
  if (callback) callback();
}

void AnimationSequence::Stop() {
  if (!isStarted) return;
  isStarted = false;
  if (playingAnimation) playingAnimation->Stop();
  playingAnimation.reset();
}

void AnimationSequence::StopAndClear() {
  Stop();
  animationParametersSequence.clear();
}

}  // namespace framework
