#include "engine/core/app_options.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace engine {
namespace {

AppOptions g_options;

std::optional<int> ParsePositive(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// Walks the arguments; a flag's value is the text after '=' or the next argument.
class ArgumentReader {
 public:
  ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  bool Next() {
    if (++index_ >= argc_) return false;
    std::string_view argument = argv_[index_];
    const size_t equals = argument.find('=');
    name_ = argument.substr(0, equals);
    inlineValue_ = equals == std::string_view::npos ? std::nullopt : std::optional(argument.substr(equals + 1));
    return true;
  }
  std::string_view name() const { return name_; }
  std::string_view argument() const { return argv_[index_]; }

  std::optional<std::string_view> Value() {
    if (inlineValue_) return inlineValue_;
    if (index_ + 1 >= argc_) {
      Log::Warning(Format("Option {0} needs a value; ignored.", name_));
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
      ok = error == std::errc() && values[i] >= 0 && (i == 3 ? next == end : next != end && *next == ',');
      at = next + 1;
    }
    if (ok)
      target = {values[0], values[1], values[2], values[3]};
    else
      Log::Warning(Format("Option {0} needs four whole numbers of 0 or more as L,T,R,B, not '{1}'; ignored.", name_, *text));
  }

  void ReadPositive(int& target) {
    const auto text = Value();
    if (!text) return;
    if (const auto value = ParsePositive(*text))
      target = *value;
    else
      Log::Warning(Format("Option {0} needs a whole number above 0, not '{1}'; keeping {2}.", name_, *text, target));
  }

 private:
  int argc_;
  const char* const* argv_;
  int index_ = 0;
  std::string_view name_;
  std::optional<std::string_view> inlineValue_;
};

}  // namespace

const AppOptions& AppOptions::Parse(int argc, const char* const* argv) {
  AppOptions options;
  if (const char* dataDir = std::getenv("RACE_DATA_DIR")) options.dataDir = dataDir;

  ArgumentReader reader(argc, argv);
  while (reader.Next()) {
    const std::string_view name = reader.name();
    if (name == "--headless") {
      options.headless = true;
    } else if (name == "--frames") {
      reader.ReadPositive(options.frames);
    } else if (name == "--width") {
      reader.ReadPositive(options.width);
    } else if (name == "--height") {
      reader.ReadPositive(options.height);
    } else if (name == "--data-dir") {
      if (const auto value = reader.Value()) options.dataDir = *value;
    } else if (name == "--screenshot") {
      if (const auto value = reader.Value()) options.screenshotFile = *value;
    } else if (name == "--remote-config") {
      if (const auto value = reader.Value()) options.remoteConfigFile = *value;
    } else if (name == "--fps-log") {
      reader.ReadPositive(options.fpsLogSeconds);
    } else if (name == "--safe-area") {
      reader.ReadInsets(options.safeAreaInsets);
    } else {
      options.unknown.emplace_back(reader.argument());
    }
  }
  if (!options.unknown.empty()) {
    std::string list;
    for (const std::string& argument : options.unknown) list += (list.empty() ? "" : " ") + argument;
    Log::Warning(Format("Options not known yet, kept for later: {0}", list));
  }
  g_options = std::move(options);
  return g_options;
}

const AppOptions& AppOptions::Get() { return g_options; }

}  // namespace engine
