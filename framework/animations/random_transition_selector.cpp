/*
 * Picks an index on state entry and writes it to an integer parameter of the animator. The list of
 * recent picks is shared, newest first, so a pick by one selector also limits the others.
 * Parameter hashes are computed on first use and then kept.
 */
#include "framework/animations/random_transition_selector.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "framework/utils/static_instances.h"

namespace framework {

namespace {
constexpr size_t kRecentCount = 3;
constexpr int kMaxDraws = 10;

// Shared by every selector; emptied between tests like the other statics.
std::vector<int> oldValue;
bool releaseRegistered = false;

std::vector<int>& RecentValues() {
  // Registers the cleanup once per cycle; the cleanup resets the flag, so the next use registers
  // again.
  if (!releaseRegistered) {
    releaseRegistered = true;
    StaticInstances::OnCreated([] {
      oldValue.clear();
      releaseRegistered = false;
    });
  }
  return oldValue;
}
}  // namespace

int RandomTransitionSelector::TransitionIndexParameterHash() {
  static const int hash = engine::Animator::StringToHash("TransitionIndex");
  return hash;
}

int RandomTransitionSelector::PickIndex() const {
  std::vector<int>& recent = RecentValues();
  int draw = minIndex;
  // The cap ends the search when every value in range is recent, as with 0 to 2 after all three
  // were picked. The last draw is then returned as a repeat and the list stays unchanged.
  for (int i = 0; i < kMaxDraws; ++i) {
    draw = engine::Random::Range(minIndex, maxIndex + 1);
    if (std::find(recent.begin(), recent.end(), draw) != recent.end()) continue;
    // The oldest pick sits at the back: with 4, 1, 7 stored, drawing 2 leaves 2, 4, 1.
    if (recent.size() == kRecentCount) recent.pop_back();
    recent.insert(recent.begin(), draw);
    return draw;
  }
  return draw;
}

int RandomTransitionSelector::ParameterHash() {
  if (parameter.empty()) return TransitionIndexParameterHash();
  if (!parameterHashed) {
    parameterHash = engine::Animator::StringToHash(parameter);
    parameterHashed = true;
  }
  return parameterHash;
}

void RandomTransitionSelector::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetInteger(ParameterHash(), PickIndex());
}

}  // namespace framework
