#pragma once
// Debug lines: what happens every few frames (a haptic pulse per bump). They are dropped unless
// debug logging is on (the game's --log-debug), and a caller on a per-frame path asks Enabled()
// before it formats one, so with it off such a line costs a load and a branch. A line goes to the
// log's sinks at info level, marked "[debug] ".
#include <string_view>

namespace engine::DebugLog {

bool Enabled();
void SetEnabled(bool enabled);
// Nothing while debug logging is off.
void Write(std::string_view message);

}  // namespace engine::DebugLog
