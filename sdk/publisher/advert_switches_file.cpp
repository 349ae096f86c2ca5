/*
 * Locates and reads the optional JSON file of advert switches. The path comes from the remote
 * config file's folder or the data folder; the reader then lays the file's values over the
 * switches the caller already has.
 */
#include "sdk/publisher/advert_switches_file.h"

#include <system_error>

#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/serialize/record.h"
#include "engine/storage/data_folder.h"

namespace sdk::publisher {

namespace {
// Four switches; anything larger is not this file.
constexpr size_t kMaxAdvertSwitchesBytes = 4096;
}  // namespace

std::filesystem::path AdvertSwitchesFile(const std::filesystem::path& remoteConfigFile) {
  const std::filesystem::path remote =
      remoteConfigFile.empty() ? std::filesystem::path(engine::AppOptions::Get().remoteConfigFile) : remoteConfigFile;
  // A bare file name has an empty parent path, so the switches are then looked for in the working
  // directory.
  const std::filesystem::path folder = remote.empty() ? engine::DataFolder() : remote.parent_path();
  return folder / kAdvertSwitchesFileName;
}

ZunderAdvertSwitches ReadAdvertSwitches(const std::filesystem::path& file, const ZunderAdvertSwitches& current) {
  std::error_code error;
  // With an error code the check does not throw; a failed check counts as no file and is not
  // logged.
  if (!std::filesystem::exists(file, error)) return current;
  const std::optional<std::string> text = engine::ResourceStore::ReadFile(file, kMaxAdvertSwitchesBytes);
  // A failed read is parsed as an empty text, so it ends in the same error branch as malformed
  // JSON.
  const engine::JsonParse parse = engine::ParseJson(text ? *text : std::string());
  if (!parse || !parse.value.is_object()) {
    engine::Log::Error(engine::Format("Advert switches file {0} is not a JSON object; adverts keep their switches",
                                      file.string()));
    return current;
  }
  // Starts from a copy of `current`, so a key the file leaves out keeps the value in force.
  ZunderAdvertSwitches read = current;
  engine::FromJsonValue(parse.value, read, file.string());
  engine::Log::Info(engine::Format("Advert switches read from {0}", file.string()));
  return read;
}

}  // namespace sdk::publisher
