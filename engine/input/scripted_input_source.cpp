/*
 * Keeps undelivered events sorted by time from next_ on.
 */
#include "engine/input/scripted_input_source.h"

#include <algorithm>
#include <iterator>

namespace engine {

void ScriptedInputSource::Add(double time, const InputEvent& event) {
  const auto pending = events_.begin() + static_cast<std::ptrdiff_t>(next_);
  // Searching only the undelivered tail keeps an event with a past time from landing before next_,
  // where Poll would skip it.
  const auto at = std::upper_bound(pending, events_.end(), time, [](double t, const Timed& e) { return t < e.time; });
  events_.insert(at, {time, event});
}

void ScriptedInputSource::Poll(InputState& state, double now) {
  while (next_ < events_.size() && events_[next_].time <= now) state.Apply(events_[next_++].event);
}

}  // namespace engine
