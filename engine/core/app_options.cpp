/*
 * Builds the start-up options and makes them current for the whole process. Parse reads the
 * environment, lets ArgumentReader split the command line into names and values, checks flags that
 * exclude each other, then sets debug logging and replaces g_options. A bad value of a
 * run-bounding flag ends up in the options' error text, other bad values in a warning. There is no
 * lock around the shared object, so parsing belongs before other threads read it.
 */
#include "engine/core/app_options.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/debug_log.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace engine {
namespace {

AppOptions g_options;

// The whole text must be a number that fits an int: "12" passes, while "", "12x", "+5", "0", "-3"
// and "99999999999" give nothing.
std::optional<int> ParsePositive(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// Walks the arguments; a flag's value is the text after '=' or the next argument.
class ArgumentReader {
 public:
  // Problems of flags that bound the run go to `error` (the first one); others are warnings.
  ArgumentReader(int argc, const char* const* argv, std::string& error) : argc_(argc), argv_(argv), error_(error) {}

  bool Next() {
    // index_ starts at 0 and is raised first, which skips the program name in argv[0].
    if (++index_ >= argc_) return false;
    std::string_view argument = argv_[index_];
    const size_t equals = argument.find('=');
    // Without '=' equals is npos and the name is the whole argument. "--width=" yields an empty
    // value, which still counts as given, so the next argument is not taken.
    name_ = argument.substr(0, equals);
    inlineValue_ = equals == std::string_view::npos ? std::nullopt : std::optional(argument.substr(equals + 1));
    return true;
  }
  std::string_view name() const { return name_; }
  std::string_view argument() const { return argv_[index_]; }

  // A separate value is consumed by moving index_, so Next won't see it as a flag, and a second
  // call for the same flag would take yet another argument. Whatever comes next is taken, even if
  // it starts with dashes. The view points into argv.
  std::optional<std::string_view> Value(bool boundsRun = false) {
    if (inlineValue_) return inlineValue_;
    if (index_ + 1 >= argc_) {
      Problem(boundsRun, Format("Option {0} needs a value", name_), "ignored");
      return std::nullopt;
    }
    return std::string_view(argv_[++index_]);
  }

  // "L,T,R,B": four whole numbers of 0 or more.
  void ReadInsets(AppOptions::Insets& target) {
    const auto text = Value();
    if (!text) return;
    int values[4] = {};
    const char* at = text->data();
    const char* end = text->data() + text->size();
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) {
      const auto [next, error] = std::from_chars(at, end, values[i]);
      // Each of the first three numbers needs a comma right after it, and the fourth must end the
      // text: "10,20,0,0" passes, "10,20,0" fails at its third number. next is compared with end
      // before it is read. The target changes only if all four pass.
      ok = error == std::errc() && values[i] >= 0 && (i == 3 ? next == end : next != end && *next == ',');
      at = next + 1;
    }
    if (ok)
      target = {values[0], values[1], values[2], values[3]};
    else
      Log::Warning(Format("Option {0} needs four whole numbers of 0 or more as L,T,R,B, not '{1}'; ignored.", name_, *text));
  }

  void ReadPositive(int& target, bool boundsRun = false) {
    const auto text = Value(boundsRun);
    if (!text) return;
    // On failure the target keeps its earlier value, which the warning names as the fallback.
    if (const auto value = ParsePositive(*text))
      target = *value;
    else
      Problem(boundsRun, Format("Option {0} needs a whole number above 0, not '{1}'", name_, *text),
              Format("keeping {0}", target));
  }

  // Only the first run-bounding problem is kept; its fallback text is dropped, as no fallback
  // applies there.
  void Problem(bool boundsRun, const std::string& problem, const std::string& fallback) {
    if (!boundsRun)
      Log::Warning(Format("{0}; {1}.", problem, fallback));
    else if (error_.empty())
      error_ = problem + ".";
  }

 private:
  int argc_;
  const char* const* argv_;
  int index_ = 0;
  std::string_view name_;
  std::optional<std::string_view> inlineValue_;
  // Refers to the caller's string, which must outlive the reader.
  std::string& error_;
};

}  // namespace

const AppOptions& AppOptions::Parse(int argc, const char* const* argv) {
  AppOptions options;
  // Read before the arguments, so that --data-dir overrides it.
  if (const char* dataDir = std::getenv("RACE_DATA_DIR")) options.dataDir = dataDir;

  ArgumentReader reader(argc, argv, options.error);
  while (reader.Next()) {
    const std::string_view name = reader.name();
    if (name == "--headless") {
      options.headless = true;
    } else if (name == "--frames") {
      reader.ReadPositive(options.frames, true);
    } else if (name == "--width") {
      reader.ReadPositive(options.width);
    } else if (name == "--height") {
      reader.ReadPositive(options.height);
    } else if (name == "--data-dir") {
      if (const auto value = reader.Value()) options.dataDir = *value;
    } else if (name == "--screenshot") {
      if (const auto value = reader.Value(true)) options.screenshotFile = *value;
    } else if (name == "--remote-config") {
      if (const auto value = reader.Value()) options.remoteConfigFile = *value;
    } else if (name == "--fps-log") {
      reader.ReadPositive(options.fpsLogSeconds);
    } else if (name == "--tap") {
      reader.ReadPositive(options.tapFrame);
    } else if (name == "--log-debug") {
      options.debugLog = true;
    } else if (name == "--safe-area") {
      reader.ReadInsets(options.safeAreaInsets);
    } else {
      // Keeps the full argument, "=value" included. A separate value comes round as an argument of
      // its own and, unless it is a known flag, lands here too, which preserves the order.
      options.unknown.emplace_back(reader.argument());
    }
  }
  // A screenshot needs a window; headless it would never be taken.
  if (options.error.empty() && options.headless && !options.screenshotFile.empty())
    options.error = "Option --screenshot needs a window; it can't be used with --headless.";
  if (!options.unknown.empty()) {
    std::string list;
    for (const std::string& argument : options.unknown) list += (list.empty() ? "" : " ") + argument;
    Log::Warning(Format("Options not known yet, kept for later: {0}", list));
  }
  // Also passes false, so a later parse without --log-debug turns debug lines off again.
  DebugLog::SetEnabled(options.debugLog);
  // Replaces the object in place: references from an earlier Parse or Get stay valid but show the
  // new values.
  g_options = std::move(options);
  return g_options;
}

const AppOptions& AppOptions::Get() { return g_options; }

}  // namespace engine
