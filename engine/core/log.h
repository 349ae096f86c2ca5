#pragma once
// Engine log: levels, pluggable sinks. Messages pass through verbatim (rich-text tags included).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Sinks are not owned. The console sink is installed by default; tests may remove it.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  static void SetConsoleEnabled(bool enabled);
  static LogSink& Console();
};

// Writes to stderr, coloured by level when stderr is a terminal.
class ConsoleLogSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override;
};

// Keeps every line written while it lives; for tests.
class LogCapture : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(LogLevel level, std::string_view message) override;
  const std::vector<Line>& lines() const { return lines_; }
  int Count(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

// Forwards to a callback (the in-game console hooks in here).
class CallbackLogSink : public LogSink {
 public:
  explicit CallbackLogSink(std::function<void(LogLevel, std::string_view)> callback)
      : callback_(std::move(callback)) {}
  void Write(LogLevel level, std::string_view message) override { callback_(level, message); }

 private:
  std::function<void(LogLevel, std::string_view)> callback_;
};

}  // namespace engine
