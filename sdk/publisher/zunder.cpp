/*
 * Plays the publisher SDK through static calls over one shared state, created when first needed.
 * Initialize reads the advert switches, then becomes ready at once or hooks the engine's frames,
 * which count down to readiness and to the results of rewarded adverts. Analytics calls each build
 * a JSON line and pass it to one recording function, while text lookups load the current
 * language's tables on demand. A generation number ties each frame hook to the state that added
 * it.
 */
#include "sdk/publisher/zunder.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/app_options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"
#include "sdk/publisher/advert_switches_file.h"
#include "sdk/publisher/analytics_writer.h"
#include "sdk/publisher/localization_tables.h"
#include "sdk/publisher/publisher_build_settings.h"
#include "sdk/publisher/remote_config_file.h"

namespace sdk::publisher {

namespace {

// A rewarded advert's outcome waiting for its frame: `result` is settled when the advert is
// requested, and only its delivery is delayed.
struct PendingRewarded {
  int framesLeft;
  bool result;
  std::function<void(bool)> onClosed;
};

struct State {
  ZunderStandIn standIn;
  ZunderConfig config;
  ZunderGameConfig gameConfig;
  bool initializing = false;
  bool initialized = false;
  int framesSinceInitialize = 0;
  ZunderLanguage language = ZunderLanguage::English;
  LocalizationTables texts;
  AnalyticsWriter analytics;
  std::vector<PendingRewarded> rewarded;
  // Used only for comparing addresses, to tell whether the current engine already has the hook.
  engine::Engine* hookedEngine = nullptr;
  uint64_t generation = 0;
};

std::unique_ptr<State> s_State;
// Kept outside State so that it survives a reset; inside, each new state would start at the same
// number and old hooks would match it.
uint64_t s_Generation = 0;

State& Get() {
  if (!s_State) {
    s_State = std::make_unique<State>();
    s_State->generation = ++s_Generation;
    // The callback drops the state, and the next Get() builds a new one with default settings.
    // References obtained from Get() do not survive that.
    framework::StaticInstances::OnCreated([] { s_State.reset(); });
  }
  return *s_State;
}

// The flags and the remote configuration are set before the callback runs, so game code called
// from it already sees the SDK as initialized and reads the loaded values.
void BecomeReady(State& state) {
  state.initializing = false;
  state.initialized = true;
  state.gameConfig = ReadRemoteConfig(state.standIn.settings.remoteConfigFile);
  if (state.config.remoteConfigUpdated) engine::Engine::Guard("Zunder.remoteConfigUpdated", state.config.remoteConfigUpdated);
}

void OnFrame(State& state) {
  // A negative framesUntilReady never becomes ready. With 3, the counter reaches 1, 2 and 3, and
  // the third frame makes the SDK ready.
  if (state.initializing && state.standIn.settings.framesUntilReady >= 0 &&
      ++state.framesSinceInitialize >= state.standIn.settings.framesUntilReady)
    BecomeReady(state);
  if (state.rewarded.empty()) return;
  // Due adverts leave the shared list before any callback runs, because a callback may call
  // ShowRewarded, which appends to that list and could invalidate the iterator.
  std::vector<PendingRewarded> due;
  for (auto it = state.rewarded.begin(); it != state.rewarded.end();) {
    // An advert with framesLeft 1 is delivered by the next call; with 3 it waits through two calls
    // and is delivered in the third.
    if (--it->framesLeft > 0) {
      ++it;
      continue;
    }
    due.push_back(std::move(*it));
    it = state.rewarded.erase(it);
  }
  for (PendingRewarded& advert : due)
    if (advert.onClosed) engine::Engine::Guard("Zunder.ShowRewarded callback", [&] { advert.onClosed(advert.result); });
}

// Frames drive readiness and advert results; the hook follows the engine that is current.
void EnsureHooked(State& state) {
  // Without an engine nothing is hooked; the next ShowRewarded tries again, so pending adverts can
  // still be served later.
  if (!engine::Engine::Exists()) return;
  engine::Engine& current = engine::Engine::Current();
  if (state.hookedEngine == &current) return;
  state.hookedEngine = &current;
  // A hook of a released state stays behind harmlessly: it finds another generation.
  current.AddHook(engine::FramePhase::Input, [generation = state.generation] {
    if (s_State && s_State->generation == generation) OnFrame(*s_State);
  });
}

LocalizationTables& Texts() {
  State& state = Get();
  // Without a resource store the tables stay unloaded: this lookup finds nothing, and the next one
  // tries again.
  if (!state.texts.loaded() && engine::ResourceStore::Exists())
    state.texts.Load(engine::ResourceStore::Current(), LanguageCode(state.language));
  return state.texts;
}

void Record(engine::Json line) {
  State& state = Get();
  // The file is written first, because the recorder below takes the line by move and leaves
  // nothing useful behind.
  state.analytics.Write(line, state.standIn.settings.analyticsFile, state.standIn.settings.analyticsRotateBytes);
  if (state.standIn.settings.recordAnalytics) state.standIn.analytics.push_back(std::move(line));
}

engine::Json Call(std::string_view name) {
  engine::Json line = engine::Json::object();
  line["call"] = std::string(name);
  return line;
}

// The amount is written as given: income and outcome differ by the call's name, not by a sign.
void Currency(std::string_view name, int amount, int balanceBefore, std::string_view source) {
  engine::Json line = Call(name);
  line["amount"] = amount;
  line["balanceBefore"] = balanceBefore;
  line["source"] = std::string(source);
  Record(std::move(line));
}

// Here customData is written as one text, whatever it holds; Item writes its own as a JSON object.
void Level(std::string_view name, std::string_view levelTag, int levelNumber, int score, std::string_view customData) {
  engine::Json line = Call(name);
  line["levelTag"] = std::string(levelTag);
  line["levelNumber"] = levelNumber;
  line["score"] = score;
  line["customData"] = std::string(customData);
  Record(std::move(line));
}

void Item(std::string_view name, std::string_view itemName, int ownedCount, int sourceType,
          const Zunder::CustomData& customData) {
  engine::Json line = Call(name);
  line["itemName"] = std::string(itemName);
  line["count"] = ownedCount;
  line["sourceType"] = sourceType;
  // Created as an object, so an item without custom data still writes {} and not null. If a key
  // repeats, its last value stays.
  engine::Json data = engine::Json::object();
  for (const auto& [key, value] : customData) data[key] = value;
  line["customData"] = std::move(data);
  Record(std::move(line));
}

}  // namespace

void Zunder::Initialize(const ZunderConfig& config) {
  State& state = Get();
  // A second call is ignored, along with its config, until the state has been reset.
  if (state.initializing || state.initialized) return;
  state.config = config;
  state.language = config.overrideSystemLanguage;
  // A lookup made before Initialize may have loaded another language's tables; dropping them makes
  // the next lookup load this one's.
  state.texts = {};
  state.initializing = true;
  state.framesSinceInitialize = 0;
  ZunderStandInSettings& settings = state.standIn.settings;
  // Read now and not at readiness, so adverts requested before the SDK is ready already follow the
  // file.
  settings.adverts = ReadAdvertSwitches(AdvertSwitchesFile(settings.remoteConfigFile), settings.adverts);
  engine::Log::Info(engine::Format("Zunder initialising (app key {0})", config.appKey.empty() ? "not set" : "set"));
  // With 0 the remoteConfigUpdated callback runs before Initialize returns. Any other value, a
  // negative one included, needs the frame hook.
  if (state.standIn.settings.framesUntilReady == 0)
    BecomeReady(state);
  else
    EnsureHooked(state);
}

bool Zunder::IsInitialized() { return Get().initialized; }
const ZunderGameConfig& Zunder::GameConfig() { return Get().gameConfig; }

bool Zunder::HasLocalizedMessage(std::string_view key) { return Texts().Find(key) != nullptr; }

std::string Zunder::LocalizedPattern(std::string_view key) {
  const std::string* text = Texts().Find(key);
  return text != nullptr ? *text : std::string(key);
}

// Only drops the old tables; the new language's are loaded at the next text lookup.
void Zunder::ChangeLanguage(ZunderLanguage language) {
  State& state = Get();
  state.language = language;
  state.texts = {};
}

ZunderLanguage Zunder::CurrentLanguage() { return Get().language; }

// Readiness plays no part: only an empty placement or the switch makes an advert unavailable.
bool Zunder::IsRewardedAvailable(std::string_view placement) {
  return !placement.empty() && Get().standIn.settings.adverts.rewardedAvailable;
}

void Zunder::ShowRewarded(std::string_view placement, std::function<void(bool)> onClosed) {
  State& state = Get();
  // Needed here too, since Initialize adds no hook when it becomes ready at once, and the engine
  // may have changed since.
  EnsureHooked(state);
  // Counts requests, so an advert that is unavailable or fails is listed as well; interstitials
  // are listed only when shown.
  state.standIn.rewardedShown.emplace_back(placement);
  const bool result = IsRewardedAvailable(placement) && !state.standIn.settings.adverts.rewardedFails;
  // The presenter gets only adverts that will succeed, and takes over the callback. A failure goes
  // through the delayed list with false, even when there is a presenter.
  if (result && state.standIn.presenter != nullptr) {
    state.standIn.presenter->Play(AdvertKind::Rewarded, placement, std::move(onClosed));
    return;
  }
  // At least one frame, so the callback does not run inside this call: a delay of 0 becomes 1 and
  // is delivered on the next hooked frame.
  const int frames = std::max(1, state.standIn.settings.rewardedDelayFrames);
  state.rewarded.push_back({frames, result, std::move(onClosed)});
}

void Zunder::ShowInterstitial(std::string_view placement) {
  ZunderStandIn& standIn = Get().standIn;
  if (!standIn.settings.adverts.interstitialAvailable) {
    engine::Log::Info(engine::Format("Interstitial advert {0} is not available", placement));
    return;
  }
  if (standIn.settings.adverts.interstitialFails) {
    engine::Log::Warning(engine::Format("Interstitial advert {0} failed to show", placement));
    return;
  }
  standIn.interstitialsShown.emplace_back(placement);
  if (standIn.presenter != nullptr) standIn.presenter->Play(AdvertKind::Interstitial, placement, nullptr);
}

void Zunder::SoftCurrencyIncome(int amount, int before, std::string_view source) {
  Currency("soft_currency_income", amount, before, source);
}
void Zunder::SoftCurrencyOutcome(int amount, int before, std::string_view source) {
  Currency("soft_currency_outcome", amount, before, source);
}
void Zunder::HardCurrencyIncome(int amount, int before, std::string_view source) {
  Currency("hard_currency_income", amount, before, source);
}
void Zunder::HardCurrencyOutcome(int amount, int before, std::string_view source) {
  Currency("hard_currency_outcome", amount, before, source);
}

void Zunder::CustomEvent(std::string_view name, std::string_view data) {
  engine::Json line = Call("event");
  line["name"] = std::string(name);
  line["data"] = std::string(data);
  Record(std::move(line));
}

void Zunder::CustomEvent(std::string_view name, const std::vector<AnalyticsValue>& values) {
  engine::Json line = Call("event");
  line["name"] = std::string(name);
  engine::Json list = engine::Json::array();
  // visit appends each value in its own type, so the int 3 stays a number while the text "3" stays
  // a string.
  for (const AnalyticsValue& value : values)
    std::visit([&](const auto& v) { list.push_back(v); }, value);
  line["values"] = std::move(list);
  Record(std::move(line));
}

void Zunder::RewardedOfferPresented(std::string_view placement) {
  engine::Json line = Call("rewarded_offer");
  line["placement"] = std::string(placement);
  Record(std::move(line));
}

void Zunder::LevelStarted(std::string_view tag, int number, int score, std::string_view data) {
  Level("level_started", tag, number, score, data);
}
void Zunder::LevelCompleted(std::string_view tag, int number, int score, std::string_view data) {
  Level("level_completed", tag, number, score, data);
}
void Zunder::LevelFailed(std::string_view tag, int number, int score, std::string_view data) {
  Level("level_failed", tag, number, score, data);
}

void Zunder::ItemReceived(std::string_view itemName, int ownedCount, int sourceType, const CustomData& customData) {
  Item("item_received", itemName, ownedCount, sourceType, customData);
}
void Zunder::ItemLost(std::string_view itemName, int ownedCount, int sourceType, const CustomData& customData) {
  Item("item_lost", itemName, ownedCount, sourceType, customData);
}

void Zunder::RequestRateApp() { ++Get().standIn.rateAppRequests; }
bool Zunder::IsPrivacyConsentRequired() { return Get().standIn.settings.privacyConsentRequired; }
// Only counted: the answer of IsPrivacyConsentRequired does not change.
void Zunder::RevokeConsent() { ++Get().standIn.consentRevocations; }
std::string Zunder::BuildVersion() { return build::kBuildVersion; }

// Gives the live settings, so a change applies from the next call that reads them. The remote
// config path must be set before Initialize to affect where the switches are looked for.
ZunderStandIn& Zunder::StandIn() { return Get().standIn; }

// The code becomes the file prefix of the language's tables, so German reads files starting with
// "de_". The return after the switch covers values outside the listed languages.
std::string_view LanguageCode(ZunderLanguage language) {
  switch (language) {
    case ZunderLanguage::English: return "en";
    case ZunderLanguage::Russian: return "ru";
    case ZunderLanguage::German: return "de";
    case ZunderLanguage::French: return "fr";
    case ZunderLanguage::Spanish: return "es";
    case ZunderLanguage::Italian: return "it";
    case ZunderLanguage::Portuguese: return "pt";
    case ZunderLanguage::Japanese: return "ja";
    case ZunderLanguage::ChineseSimplified: return "zh";
    case ZunderLanguage::Korean: return "ko";
    case ZunderLanguage::Hindi: return "hi";
    case ZunderLanguage::Arabic: return "ar";
  }
  return "en";
}

// Each configuration starts with the attribution key from the build settings.
ZunderConfig::ZunderConfig() : attributionApiKey(build::kAttributionApiKey) {}

}  // namespace sdk::publisher
