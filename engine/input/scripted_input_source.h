#pragma once
// A queue of timed events, for tests and headless runs: each frame gets the events due by then.
#include <cstddef>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/input_source.h"

namespace engine {

class ScriptedInputSource : public InputSource {
 public:
  // `time` is in the engine's unscaled seconds; events of equal time keep the order they were added in.
  void Add(double time, const InputEvent& event);
  // Room for this many more events, so that many later Adds do not allocate.
  void Reserve(size_t count) { events_.reserve(events_.size() + count); }
  void Poll(InputState& state, double now) override;
  // True when every event has been delivered.
  bool finished() const { return next_ == events_.size(); }

 private:
  struct Timed {
    double time;
    InputEvent event;
  };
  std::vector<Timed> events_;
  size_t next_ = 0;
};

}  // namespace engine
