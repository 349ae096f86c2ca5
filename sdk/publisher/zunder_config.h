/*
 * Carries settings both ways between the game and the publisher SDK. The game fills a ZunderConfig
 * with keys, advert unit ids and switches, and remoteConfigUpdated is its way to be called back.
 * Remote values travel in a ZunderGameConfig, which a visitor walks by key, and the enum table at
 * the end gives each language its text name.
 */
#pragma once
// What the game hands the publisher SDK at initialisation, and the remote configuration record
// the SDK fills (field names are the remote keys).
#include <functional>
#include <string>

#include "framework/utils/enum_table.h"

namespace sdk::publisher {

enum class ZunderLanguage {
  English,
  Russian,
  German,
  French,
  Spanish,
  Italian,
  Portuguese,
  Japanese,
  ChineseSimplified,
  Korean,
  Hindi,
  Arabic,
};

// The code of the language's table files (assets/Localization/<code>_*.json).
std::string_view LanguageCode(ZunderLanguage language);

// The declared constructor means this is not an aggregate, so braces cannot fill it: make one,
// then assign the fields.
struct ZunderConfig {
  std::string appKey;
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string attributionApiKey;  // from the build settings
  ZunderLanguage overrideSystemLanguage = ZunderLanguage::English;
  int overrideAnalyticSegment = -1;
  bool attributionConfigUpdate = false;
  bool disableAutoBanner = false;
  bool customNotificationRequest = false;
  std::function<void()> remoteConfigUpdated;

  ZunderConfig();
};

// Untouched, a record has the countdown and advert switches at 1, destructable_obstacles at 0 and
// every text empty.
struct ZunderGameConfig {
  std::string store_parameters;
  int race_start_countdown_enabled = 1;
  int destructable_obstacles = 0;
  int ingame_ads_enabled = 1;
  std::string camera_parameters;
  std::string rewards_and_progression;
  std::string car_upgrades;
  std::string car_movements;
  std::string level_configs;

  // Fields are passed by reference, so one list serves visitors that read and visitors that write.
  // A field not listed here is invisible to both.
  template <class V>
  void visit(V& v) {
    v("store_parameters", store_parameters);
    v("race_start_countdown_enabled", race_start_countdown_enabled);
    v("destructable_obstacles", destructable_obstacles);
    v("ingame_ads_enabled", ingame_ads_enabled);
    v("camera_parameters", camera_parameters);
    v("rewards_and_progression", rewards_and_progression);
    v("car_upgrades", car_upgrades);
    v("car_movements", car_movements);
    v("level_configs", level_configs);
  }
};

}  // namespace sdk::publisher

// Sits outside sdk::publisher because a specialisation must be declared in a namespace enclosing
// its template, and it must come before the first use of the table for this enum.
template <>
struct framework::EnumTable<sdk::publisher::ZunderLanguage> {
  using L = sdk::publisher::ZunderLanguage;
  static constexpr EnumMember<L> members[] = {
      {L::English, "English"},   {L::Russian, "Russian"},
      {L::German, "German"},     {L::French, "French"},
      {L::Spanish, "Spanish"},   {L::Italian, "Italian"},
      {L::Portuguese, "Portuguese"}, {L::Japanese, "Japanese"},
      {L::ChineseSimplified, "ChineseSimplified"}, {L::Korean, "Korean"},
      {L::Hindi, "Hindi"},       {L::Arabic, "Arabic"},
  };
};
