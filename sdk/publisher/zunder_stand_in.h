#pragma once
// The stand-in's behaviour settings and its record of what the game asked for.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/json_text.h"
#include "sdk/publisher/analytics_writer.h"

namespace sdk::publisher {

// Which adverts can be played and whether they fail, so every path of the offers can be tried.
// A failed rewarded advert closes with no reward; a failed or unavailable interstitial is not shown.
// Read at Initialize from "zunder_adverts.json" (the keys below) beside the remote configuration
// file, else in the data folder; no file: these defaults.
struct ZunderAdvertSwitches {
  bool rewardedAvailable = true;
  bool rewardedFails = false;
  bool interstitialAvailable = true;
  bool interstitialFails = false;

  template <class V>
  void visit(V& v) {
    v("rewardedAvailable", rewardedAvailable);
    v("rewardedFails", rewardedFails);
    v("interstitialAvailable", interstitialAvailable);
    v("interstitialFails", interstitialFails);
  }
};

enum class AdvertKind { Rewarded, Interstitial };

// Plays adverts on screen (the game's own advert window). The stand-in hands it every advert that
// is available and does not fail; `onClosed` (null for an interstitial) must run on a later frame
// with true only for a rewarded advert watched to its end. Without one, rewarded adverts answer
// after `rewardedDelayFrames` and interstitials are only recorded (headless runs and tests).
class IAdvertPresenter {
 public:
  virtual ~IAdvertPresenter() = default;
  virtual void Play(AdvertKind kind, std::string_view placement, std::function<void(bool)> onClosed) = 0;
};

struct ZunderStandInSettings {
  // Frames after Initialize until ready; 0: at once; negative: never (the game waits 8 s).
  int framesUntilReady = 1;
  // The remote configuration file; empty: the "--remote-config FILE" flag; neither: defaults.
  std::filesystem::path remoteConfigFile;
  ZunderAdvertSwitches adverts;
  int rewardedDelayFrames = 1;  // at least 1: never inside ShowRewarded
  bool privacyConsentRequired = false;
  // Analytics lines go here; empty: <data folder>/analytics.jsonl. "-": no file.
  std::filesystem::path analyticsFile;
  std::uintmax_t analyticsRotateBytes = AnalyticsWriter::kDefaultRotateBytes;
  bool recordAnalytics = false;  // keep every call in `analytics` (tests)
};

struct ZunderStandIn {
  ZunderStandInSettings settings;
  // Recorded when settings.recordAnalytics is on: {"call": name, ...arguments}.
  std::vector<engine::Json> analytics;
  std::vector<std::string> interstitialsShown;  // placements of the interstitials that played
  std::vector<std::string> rewardedShown;
  IAdvertPresenter* presenter = nullptr;  // set and cleared by the presenter itself
  int rateAppRequests = 0;
  int consentRevocations = 0;
};

}  // namespace sdk::publisher
