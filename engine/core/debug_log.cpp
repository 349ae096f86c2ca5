/*
 * Gates debug lines behind one process-wide atomic flag, off at start; relaxed order is enough
 * because the flag publishes no other data.
 */
#include "engine/core/debug_log.h"

#include <atomic>
#include <string>

#include "engine/core/log.h"

namespace engine::DebugLog {
namespace {
std::atomic<bool> g_enabled{false};
}

bool Enabled() { return g_enabled.load(std::memory_order_relaxed); }

void SetEnabled(bool enabled) { g_enabled.store(enabled, std::memory_order_relaxed); }

void Write(std::string_view message) {
  if (!Enabled()) return;
  Log::Info(std::string("[debug] ").append(message));
}

}  // namespace engine::DebugLog
