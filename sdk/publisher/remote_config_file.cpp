#include "sdk/publisher/remote_config_file.h"

#include <string>
#include <string_view>

#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/serialize/record.h"

namespace sdk::publisher {

namespace {

// The remote record holds a few JSON texts of tuning; far below this.
constexpr size_t kMaxRemoteConfigBytes = 1u << 20;
// Its texts are records a few levels deep; deeper nesting is no tuning of ours.
constexpr int kMaxRemoteConfigDepth = 64;

// The remote keys are texts; a file may write them as JSON values for readability.
void NestedJsonToText(engine::Json& json) {
  for (auto& [key, value] : json.items())
    if (value.is_object() || value.is_array()) value = engine::WriteJson(value);
}

}  // namespace

ZunderGameConfig ReadRemoteConfig(const std::filesystem::path& file) {
  ZunderGameConfig config;
  const std::filesystem::path path = file.empty() ? std::filesystem::path(engine::AppOptions::Get().remoteConfigFile) : file;
  if (path.empty()) return config;
  const std::optional<std::string> text = engine::ResourceStore::ReadFile(path, kMaxRemoteConfigBytes);
  if (!text) {
    engine::Log::Error(engine::Format("Remote config file {0} could not be read; using defaults", path.string()));
    return config;
  }
  engine::JsonParse parse = engine::ParseJson(*text);
  if (!parse || !parse.value.is_object()) {
    engine::Log::Error(engine::Format("Remote config file {0} is not a JSON object ({1}); using defaults", path.string(),
                                      parse ? "wrong shape" : parse.error));
    return config;
  }
  if (engine::JsonNestsDeeperThan(parse.value, kMaxRemoteConfigDepth)) {
    engine::Log::Error(engine::Format("Remote config file {0} nests deeper than {1} levels; using defaults",
                                      path.string(), kMaxRemoteConfigDepth));
    return config;
  }
  NestedJsonToText(parse.value);
  ZunderGameConfig read;
  if (engine::FromJsonValue(parse.value, read, path.string())) config = std::move(read);
  engine::Log::Info(engine::Format("Remote config read from {0}", path.string()));
  return config;
}

}  // namespace sdk::publisher
