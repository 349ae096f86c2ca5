#pragma once
// The stand-in's advert switches as a local JSON file, so a developer run can make adverts
// unavailable or failing without rebuilding: {"rewardedAvailable":true,"rewardedFails":false,
// "interstitialAvailable":true,"interstitialFails":false}; a missing key keeps its default.
#include <filesystem>

#include "sdk/publisher/zunder_stand_in.h"

namespace sdk::publisher {

inline constexpr const char* kAdvertSwitchesFileName = "zunder_adverts.json";

// Where the file is looked for: beside `remoteConfigFile` (else the "--remote-config FILE" flag's
// file), else in the data folder.
std::filesystem::path AdvertSwitchesFile(const std::filesystem::path& remoteConfigFile);

// The switches of `file`; `current` when there is no such file, or when it cannot be read or is
// not a JSON object (logged).
ZunderAdvertSwitches ReadAdvertSwitches(const std::filesystem::path& file, const ZunderAdvertSwitches& current);

}  // namespace sdk::publisher
