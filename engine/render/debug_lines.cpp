#include "engine/render/debug_lines.h"

#include <vector>

#include "engine/core/time.h"

namespace engine {
namespace {

struct State {
  std::vector<DebugLine> lines;
  bool visible = false;
};

State& GetState() {
  static State state;
  return state;
}

}  // namespace

void DebugLines::Add(const Vector3& start, const Vector3& end, Color color, float duration) {
  State& state = GetState();
  if (state.lines.size() >= static_cast<size_t>(kMaxLines)) return;
  if (state.lines.capacity() == 0) state.lines.reserve(static_cast<size_t>(kMaxLines));
  // A one-frame line expires at the time it was drawn, so it survives exactly one Expire of that frame.
  state.lines.push_back({start, end, color, Time::time() + (duration > 0.0f ? duration : 0.0)});
}

bool DebugLines::visible() { return GetState().visible; }
void DebugLines::SetVisible(bool visible) { GetState().visible = visible; }

void DebugLines::Expire(double now) {
  std::erase_if(GetState().lines, [now](const DebugLine& line) { return line.expiry <= now; });
}

std::span<const DebugLine> DebugLines::lines() { return GetState().lines; }
void DebugLines::Clear() { GetState().lines.clear(); }

}  // namespace engine
