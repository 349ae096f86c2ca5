#pragma once
// The stand-in's remote configuration: a local JSON file holding a ZunderGameConfig. Its text keys
// may hold the JSON text as a string or the JSON itself.
#include <filesystem>

#include "sdk/publisher/zunder_config.h"

namespace sdk::publisher {

// `file`, else the file of the "--remote-config FILE" flag; neither, or a file that cannot be
// read: the record's defaults (a named file that fails is logged). A file that is not a plain
// file (a pipe, a device), holds more than 1 MiB or nests deeper than 64 levels is refused.
ZunderGameConfig ReadRemoteConfig(const std::filesystem::path& file);

}  // namespace sdk::publisher
