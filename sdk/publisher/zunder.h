#pragma once
// The publisher SDK as the game calls it. This stand-in runs on the engine's frames: it becomes
// ready a configurable number of frames after Initialize (or never), then fills the remote
// configuration from a local JSON file; advert results arrive on a later frame, on the main thread;
// analytics calls become JSON lines in a file of the data folder (and, for tests, a recorder);
// texts come from the JSON tables under assets/Localization.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/string_format.h"
#include "sdk/publisher/zunder_config.h"
#include "sdk/publisher/zunder_stand_in.h"

namespace sdk::publisher {

// One value of an analytics event with parameters.
using AnalyticsValue = std::variant<int, std::string>;

class Zunder {
 public:
  // Initialisation. The remote record holds its defaults until the SDK is ready.
  static void Initialize(const ZunderConfig& config);
  static bool IsInitialized();
  static const ZunderGameConfig& GameConfig();

  // Localized texts.
  static bool HasLocalizedMessage(std::string_view key);
  // The key's text with up to five format parameters ("{0}".."{4}"); the key itself when missing.
  template <typename... Params>
  static std::string GetLocalizedMessage(std::string_view key, const Params&... params) {
    static_assert(sizeof...(Params) <= 5, "at most five format parameters");
    return engine::Format(LocalizedPattern(key), params...);
  }
  static void ChangeLanguage(ZunderLanguage language);
  static ZunderLanguage CurrentLanguage();

  // Adverts. The close callback gets true when the reward was earned.
  static bool IsRewardedAvailable(std::string_view placement);
  static void ShowRewarded(std::string_view placement, std::function<void(bool)> onClosed);
  static void ShowInterstitial(std::string_view placement);

  // Analytics.
  static void SoftCurrencyIncome(int amount, int balanceBefore, std::string_view source);
  static void SoftCurrencyOutcome(int amount, int balanceBefore, std::string_view source);
  static void HardCurrencyIncome(int amount, int balanceBefore, std::string_view source);
  static void HardCurrencyOutcome(int amount, int balanceBefore, std::string_view source);
  static void CustomEvent(std::string_view name, std::string_view data);
  static void CustomEvent(std::string_view name, const std::vector<AnalyticsValue>& values);
  static void RewardedOfferPresented(std::string_view placement);
  static void LevelStarted(std::string_view levelTag, int levelNumber, int score, std::string_view customData);
  static void LevelCompleted(std::string_view levelTag, int levelNumber, int score, std::string_view customData);
  static void LevelFailed(std::string_view levelTag, int levelNumber, int score, std::string_view customData);
  using CustomData = std::vector<std::pair<std::string, std::string>>;
  static void ItemReceived(std::string_view itemName, int ownedCount, int sourceType, const CustomData& customData);
  static void ItemLost(std::string_view itemName, int ownedCount, int sourceType, const CustomData& customData);

  // Rate-the-app prompt, privacy consent, build version.
  static void RequestRateApp();
  static bool IsPrivacyConsentRequired();
  static void RevokeConsent();
  static std::string BuildVersion();

  // The stand-in's own knobs and what it recorded (tests, developer runs).
  static ZunderStandIn& StandIn();

 private:
  static std::string LocalizedPattern(std::string_view key);
};

}  // namespace sdk::publisher
