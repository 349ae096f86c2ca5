#pragma once
// The stand-in's behaviour settings and its record of what the game asked for.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/serialize/json_text.h"

namespace sdk::publisher {

struct ZunderStandInSettings {
  // Frames after Initialize until ready; 0: at once; negative: never (the game waits 8 s).
  int framesUntilReady = 1;
  // The remote configuration file; empty: the "--remote-config FILE" flag; neither: defaults.
  std::filesystem::path remoteConfigFile;
  bool rewardedAvailable = true;
  bool rewardedResult = true;  // what the close callback gets
  int rewardedDelayFrames = 1;  // at least 1: never inside ShowRewarded
  bool privacyConsentRequired = false;
  // Analytics lines go here; empty: <data folder>/analytics.jsonl. "-": no file.
  std::filesystem::path analyticsFile;
  bool recordAnalytics = false;  // keep every call in `analytics` (tests)
};

struct ZunderStandIn {
  ZunderStandInSettings settings;
  // Recorded when settings.recordAnalytics is on: {"call": name, ...arguments}.
  std::vector<engine::Json> analytics;
  std::vector<std::string> interstitialsShown;  // placements
  std::vector<std::string> rewardedShown;
  int rateAppRequests = 0;
  int consentRevocations = 0;
};

}  // namespace sdk::publisher
