/*
 * Sends each message to the console, when enabled, and then to the registered sinks in the order
 * they were added. One process-wide state holds them, and its mutex guards both delivery and
 * changes to the list. LogCapture joins that list for its own lifetime and keeps copies of the
 * lines.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  ConsoleLogSink console;
  bool consoleEnabled = true;
};

// Built on first use, so logging works even from another file's static initialisers.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  // Held while the sinks run, so a sink's Write must not log or add or remove sinks: the mutex is
  // not recursive.
  std::lock_guard lock(state.mutex);
  if (state.consoleEnabled) state.console.Write(level, message);
  for (LogSink* sink : state.sinks) sink->Write(level, message);
}

void Log::AddSink(LogSink* sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Drops every entry for this sink, even if it was added twice.
  std::erase(state.sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.consoleEnabled = enabled;
}

LogSink& Log::Console() { return State().console; }

void ConsoleLogSink::Write(LogLevel level, std::string_view message) {
  // Asked once, on the first write; redirecting stderr later does not change the colouring.
  static const bool colour = isatty(fileno(stderr)) != 0;
  const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
  const char* on = !colour ? "" : level == LogLevel::Error ? "\033[31m" : level == LogLevel::Warning ? "\033[33m" : "";
  const char* off = colour && level != LogLevel::Info ? "\033[0m" : "";
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%s%.*s%s\n", on, prefix, static_cast<int>(message.size()), message.data(), off);
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(LogLevel level, std::string_view message) { lines_.push_back({level, std::string(message)}); }

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.level == level && l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
