/*
 * Merges the JSON tables of one language into a single map of key to text, which then answers
 * lookups. Loading replaces the whole map; a bad table or entry is logged and skipped, so the
 * others still load.
 */
#include "sdk/publisher/localization_tables.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/serialize/json_text.h"

namespace sdk::publisher {

namespace {
constexpr std::string_view kFolder = "Localization/";
// One table of one topic in one language; ours are a few kilobytes.
constexpr size_t kMaxTableBytes = 1u << 20;
}  // namespace

void LocalizationTables::Load(const engine::ResourceStore& store, std::string_view languageCode) {
  // Set even when no table is found, so a caller that checks loaded() does not search the folder
  // again at each lookup.
  loaded_ = true;
  texts_.clear();
  // The underscore ends the code: "en" gives "Localization/en_", which matches "en_menu.json" but
  // not "eng_menu.json".
  const std::string prefix = std::string(kFolder) + std::string(languageCode) + "_";
  for (const std::string& path : store.ListFolder(kFolder, ".json")) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    const std::optional<std::string> text = store.LoadText(path, kMaxTableBytes);
    const engine::JsonParse parse = engine::ParseJson(text ? *text : std::string());
    if (!parse || !parse.value.is_object()) {
      engine::Log::Error(engine::Format("Localization table {0} is not a JSON object; skipped", path));
      continue;
    }
    for (const auto& [key, value] : parse.value.items()) {
      if (!value.is_string()) {
        engine::Log::Error(engine::Format("Localization table {0}: the text of '{1}' is not a string", path, key));
        continue;
      }
      // emplace leaves an existing entry alone, so the order of the folder listing decides which
      // duplicate wins.
      if (!texts_.emplace(key, value.get<std::string>()).second)
        engine::Log::Warning(engine::Format("Localization table {0}: key '{1}' is already defined; kept the first", path, key));
    }
  }
}

// The pointer leads into the map and is valid only until the next Load or until the tables are
// replaced.
const std::string* LocalizationTables::Find(std::string_view key) const {
  const auto it = texts_.find(std::string(key));
  return it != texts_.end() ? &it->second : nullptr;
}

}  // namespace sdk::publisher
