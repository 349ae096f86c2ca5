#include "sdk/publisher/zunder.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/app_options.h"
#include "framework/utils/static_instances.h"
#include "sdk/publisher/publisher_build_settings.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace {

using sdk::publisher::Zunder;
using sdk::publisher::ZunderConfig;

class ZunderTest : public test::EngineTest {
 protected:
  ZunderTest() {
    framework::StaticInstances::ResetForTests();
    Zunder::StandIn().settings.analyticsFile = "-";
    // Keeps the calls in memory as well, where a test can read them through StandIn().analytics.
    Zunder::StandIn().settings.recordAnalytics = true;
  }
  ~ZunderTest() override { framework::StaticInstances::ResetForTests(); }

  std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    const std::filesystem::path file = assets.base / name;
    // Binary mode writes the bytes unchanged, which matters where a test counts file sizes. The
    // unnamed stream closes at the end of the statement, so the file is complete when the path is
    // returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  test::AssetFolder assets;
};

TEST_F(ZunderTest, BecomesReadyAfterTheConfiguredFramesAndThenReadsTheRemoteFile) {
  Zunder::StandIn().settings.framesUntilReady = 3;
  // Covers both forms a nested record can take: camera_parameters is a JSON object and
  // level_configs a string holding JSON. Either way the game gets plain JSON text, the object
  // written out compactly and the string without its escapes.
  Zunder::StandIn().settings.remoteConfigFile =
      WriteFile("remote.json", R"({"race_start_countdown_enabled":0,"camera_parameters":{"MotionBlur":true},)"
                               R"("level_configs":"{\"LevelDatas\":[]}"})");
  int updates = 0;
  ZunderConfig config;
  config.remoteConfigUpdated = [&] { ++updates; };
  Zunder::Initialize(config);
  Frames(2);
  EXPECT_FALSE(Zunder::IsInitialized());
  EXPECT_EQ(Zunder::GameConfig().race_start_countdown_enabled, 1);  // defaults until ready
  Frame();
  EXPECT_TRUE(Zunder::IsInitialized());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Zunder::GameConfig().race_start_countdown_enabled, 0);
  // Keys the file leaves out keep their defaults, here 1 and, for car_upgrades, an empty text.
  EXPECT_EQ(Zunder::GameConfig().ingame_ads_enabled, 1);
  EXPECT_EQ(Zunder::GameConfig().camera_parameters, R"({"MotionBlur":true})");
  EXPECT_EQ(Zunder::GameConfig().level_configs, R"({"LevelDatas":[]})");
  EXPECT_TRUE(Zunder::GameConfig().car_upgrades.empty());
}

TEST_F(ZunderTest, NeverReadyKeepsTheDefaults) {
  // A negative count means never. The 600 frames below stand for a long wait, and the defaults
  // stay readable throughout.
  Zunder::StandIn().settings.framesUntilReady = -1;
  Zunder::Initialize({});
  Frames(600);
  EXPECT_FALSE(Zunder::IsInitialized());
  EXPECT_EQ(Zunder::GameConfig().ingame_ads_enabled, 1);
}

TEST_F(ZunderTest, BrokenOrMissingRemoteFileGivesDefaultsWithALogLine) {
  struct Case {
    std::string text;
    bool write;
  };
  // In turn: JSON that breaks off, valid JSON that is an array and not an object, and a file that
  // doesn't exist.
  for (const Case& c : {Case{"{\"ingame_ads_enabled\":", true}, Case{"[1,2]", true}, Case{"", false}}) {
    // Each round starts from fresh instances, so the Initialize of the round before has no effect
    // on it.
    framework::StaticInstances::ResetForTests();
    Zunder::StandIn().settings.framesUntilReady = 0;
    Zunder::StandIn().settings.remoteConfigFile = c.write ? WriteFile("broken.json", c.text) : assets.base / "none.json";
    // Otherwise the error line of an earlier case would satisfy the check below.
    log.Clear();
    Zunder::Initialize({});
    EXPECT_TRUE(Zunder::IsInitialized());
    EXPECT_EQ(Zunder::GameConfig().ingame_ads_enabled, 1) << c.text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Remote config file")) << c.text;
  }
}

// Files that never end, or are far too large or too deep for a remote record, are refused
// before they can fill memory or the stack.
TEST_F(ZunderTest, RemoteFilesThatNeverEndOrAreTooLargeGiveDefaults) {
  // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test.
  const std::filesystem::path fifo = assets.base / "remote.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // 2u << 20 is 2,097,152 characters in a single value: well-formed JSON that is refused for its
  // size alone.
  const std::string huge = R"({"store_parameters":")" + std::string(2u << 20, 'x') + R"("})";
  // The brackets are balanced, so the file is valid and only its depth of 100,000 speaks against
  // it. A recursive parser could run out of stack here.
  const std::string deep = R"({"camera_parameters":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const std::filesystem::path files[] = {"/dev/zero", fifo, WriteFile("huge.json", huge), WriteFile("deep.json", deep)};
  for (const std::filesystem::path& file : files) {
    framework::StaticInstances::ResetForTests();
    Zunder::StandIn().settings.framesUntilReady = 0;
    Zunder::StandIn().settings.remoteConfigFile = file;
    log.Clear();
    Zunder::Initialize({});
    // Both keys are checked for each file, since the huge one carries store_parameters and the
    // deep one camera_parameters.
    EXPECT_EQ(Zunder::GameConfig().store_parameters, "") << file;
    EXPECT_EQ(Zunder::GameConfig().camera_parameters, "") << file;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Remote config file")) << file;
  }
}

TEST_F(ZunderTest, RemoteFileCanBeNamedOnTheCommandLine) {
  const std::string file = WriteFile("flag.json", R"({"ingame_ads_enabled":0})").string();
  const char* argv[] = {"game", "--remote-config", file.c_str()};
  // Parsed before Initialize, which takes the file name from the options.
  engine::AppOptions::Parse(3, argv);
  Zunder::StandIn().settings.framesUntilReady = 0;
  Zunder::Initialize({});
  const char* none[] = {"game"};
  // The options outlive the test, so they are parsed again without the flag. This comes before the
  // check, so a failure can't leave the flag behind.
  engine::AppOptions::Parse(1, none);
  EXPECT_EQ(Zunder::GameConfig().ingame_ads_enabled, 0);
}

TEST_F(ZunderTest, RewardedResultArrivesOnALaterFrame) {
  // With a delay of 2 the callback is still silent after the first frame and runs on the second.
  Zunder::StandIn().settings.rewardedDelayFrames = 2;
  std::vector<bool> results;
  EXPECT_TRUE(Zunder::IsRewardedAvailable("ad_rewarded_shop"));
  // An empty placement name is never available, whatever the switches say.
  EXPECT_FALSE(Zunder::IsRewardedAvailable(""));
  Zunder::ShowRewarded("ad_rewarded_shop", [&](bool rewarded) { results.push_back(rewarded); });
  EXPECT_TRUE(results.empty());
  Frame();
  EXPECT_TRUE(results.empty());
  Frame();
  EXPECT_EQ(results, std::vector<bool>{true});
  Zunder::StandIn().settings.adverts.rewardedFails = true;
  Zunder::ShowRewarded("ad_rewarded_chests", [&](bool rewarded) { results.push_back(rewarded); });
  Frames(2);
  // A failed advert still calls back, with false, so the caller isn't left waiting.
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  Zunder::ShowInterstitial("ad_interstitial_levels");
  EXPECT_EQ(Zunder::StandIn().interstitialsShown, std::vector<std::string>{"ad_interstitial_levels"});
  // The failed advert counts as shown too.
  EXPECT_EQ(Zunder::StandIn().rewardedShown.size(), 2u);
}

TEST_F(ZunderTest, AnalyticsCallsAreJsonLines) {
  const std::filesystem::path file = assets.base / "data" / "analytics.jsonl";
  Zunder::StandIn().settings.analyticsFile = file;
  Zunder::SoftCurrencyIncome(100, 5, "LevelCompletion");
  Zunder::CustomEvent("exp_income", {200, 950, std::string("LevelComplete")});
  Zunder::LevelStarted("Level_01", 3, 0, R"({"carNameAndLevel":"Rex_1","matchType":"classic"})");
  Zunder::ItemReceived("Skin_Red", 2, 1, {{"ItemCategory", "Customization"}, {"UnlockSource", "BattlePass"}});
  const auto& calls = Zunder::StandIn().analytics;
  ASSERT_EQ(calls.size(), 4u);
  // The values keep their order and their number type: index 1 of 200, 950 and "LevelComplete" is
  // 950.
  EXPECT_EQ(calls[1]["values"][1], 950);
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  // The whole text is compared, so the order of the keys counts: the call's name first, then its
  // arguments.
  EXPECT_EQ(lines[0], R"({"call":"soft_currency_income","amount":100,"balanceBefore":5,"source":"LevelCompletion"})");
  EXPECT_EQ(lines[3], R"({"call":"item_received","itemName":"Skin_Red","count":2,"sourceType":1,)"
                      R"("customData":{"ItemCategory":"Customization","UnlockSource":"BattlePass"}})");
}

// Lines come back without their newline. A file that can't be opened gives an empty list, so the
// caller's count check fails instead.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(ZunderTest, AnalyticsFileRotatesBeforeItGrowsPastItsSize) {
  const std::filesystem::path file = assets.base / "data" / "analytics.jsonl";
  std::filesystem::path older = file;
  // Appends to the full name without a separator, giving "analytics.jsonl.1" in the same folder.
  older += ".1";
  Zunder::StandIn().settings.analyticsFile = file;
  Zunder::StandIn().settings.analyticsRotateBytes = 300;
  // Each line is 90 bytes: three fit in 300, the fourth starts a new file.
  for (int i = 0; i < 7; ++i) Zunder::SoftCurrencyIncome(100 + i, 5, "LevelCompletion");
  const std::vector<std::string> kept = ReadLines(older);
  const std::vector<std::string> current = ReadLines(file);
  // Amounts 100 to 102 fill the first file and 103 moves it aside. 103 to 105 fill the second, and
  // 106 moves that one aside in turn, so the older file holds three lines and the current one
  // holds one.
  ASSERT_EQ(kept.size(), 3u);
  ASSERT_EQ(current.size(), 1u);
  // The 1 is for the newline that ReadLines drops.
  EXPECT_EQ(kept[0].size() + 1, 90u);
  EXPECT_NE(kept[0].find("\"amount\":103"), std::string::npos);  // the second rotation replaced the first
  EXPECT_NE(current[0].find("\"amount\":106"), std::string::npos);
  EXPECT_LE(std::filesystem::file_size(older), 300u);
}

TEST_F(ZunderTest, AnalyticsFileCarriesOnAfterARestartAndRotatesOnItsOldSize) {
  const std::filesystem::path file = assets.base / "analytics.jsonl";
  // 251 bytes left from an earlier run. The new line takes 88, as its amount has two digits fewer
  // than in the test above, and 251 + 88 = 339 is past 300. The first write therefore has to
  // rotate, which it does only if the old size is counted.
  WriteFile("analytics.jsonl", std::string(250, 'x') + "\n");
  Zunder::StandIn().settings.analyticsFile = file;
  Zunder::StandIn().settings.analyticsRotateBytes = 300;
  Zunder::SoftCurrencyIncome(1, 5, "LevelCompletion");
  std::filesystem::path older = file;
  older += ".1";
  EXPECT_EQ(ReadLines(older).size(), 1u);
  EXPECT_EQ(ReadLines(file).size(), 1u);
}

TEST_F(ZunderTest, AdvertSwitchesComeFromTheFileBesideTheRemoteConfig) {
  Zunder::StandIn().settings.framesUntilReady = 0;
  Zunder::StandIn().settings.remoteConfigFile = WriteFile("remote.json", "{}");
  // Goes into the same folder as remote.json. Only that file's path is set, and the switches are
  // looked up next to it under this fixed name.
  WriteFile("zunder_adverts.json", R"({"rewardedFails":true,"interstitialAvailable":false})");
  Zunder::Initialize({});
  const sdk::publisher::ZunderAdvertSwitches& adverts = Zunder::StandIn().settings.adverts;
  // The file names two of the four switches. The other two keep their defaults: available, and not
  // failing.
  EXPECT_TRUE(adverts.rewardedAvailable);
  EXPECT_TRUE(adverts.rewardedFails);
  EXPECT_FALSE(adverts.interstitialAvailable);
  EXPECT_FALSE(adverts.interstitialFails);
  Zunder::ShowInterstitial("ad_interstitial_levels");
  // An advert that isn't available is logged but not recorded as shown.
  EXPECT_TRUE(Zunder::StandIn().interstitialsShown.empty());
  EXPECT_TRUE(log.Contains("Interstitial advert ad_interstitial_levels is not available"));
}

TEST_F(ZunderTest, BrokenAdvertSwitchesFileKeepsTheSwitches) {
  Zunder::StandIn().settings.framesUntilReady = 0;
  Zunder::StandIn().settings.remoteConfigFile = WriteFile("remote.json", "{}");
  WriteFile("zunder_adverts.json", R"({"rewardedFails":)");
  // Set away from its default before Initialize, so the check can tell a switch that was kept from
  // one that was reset.
  Zunder::StandIn().settings.adverts.interstitialFails = true;
  Zunder::Initialize({});
  EXPECT_TRUE(Zunder::StandIn().settings.adverts.interstitialFails);
  // The broken text did name this key, so the check also shows that nothing is taken over from a
  // file that fails to parse.
  EXPECT_FALSE(Zunder::StandIn().settings.adverts.rewardedFails);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not a JSON object; adverts keep their switches"));
}

TEST_F(ZunderTest, TextsComeFromTheCurrentLanguagesTables) {
  // Two English tables and one German one. The English tables are merged, "dup" stands in both,
  // and "bad" has a number where a text belongs.
  assets.Write("Localization/en_a.json", R"({"hello":"Hello {0} and {1}","dup":"first"})");
  assets.Write("Localization/en_b.json", R"({"dup":"second","bad":5})");
  assets.Write("Localization/de_a.json", R"({"hello":"Hallo {0}"})");
  EXPECT_TRUE(Zunder::HasLocalizedMessage("hello"));
  // A value that isn't a string doesn't count as a message.
  EXPECT_FALSE(Zunder::HasLocalizedMessage("bad"));
  // Placeholders are filled by position, and the number 2 is turned into text.
  EXPECT_EQ(Zunder::GetLocalizedMessage("hello", "Ann", 2), "Hello Ann and 2");
  // The first definition wins, and the second only leaves the warning checked below.
  EXPECT_EQ(Zunder::GetLocalizedMessage("dup"), "first");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "key 'dup' is already defined"));
  Zunder::ChangeLanguage(sdk::publisher::ZunderLanguage::German);
  EXPECT_EQ(Zunder::GetLocalizedMessage("hello", "Ann"), "Hallo Ann");
  // The German table lacks this key, and the lookup doesn't fall back to English.
  EXPECT_FALSE(Zunder::HasLocalizedMessage("dup"));
}

TEST_F(ZunderTest, ConsentRateAppAndBuildVersion) {
  EXPECT_FALSE(Zunder::IsPrivacyConsentRequired());
  Zunder::StandIn().settings.privacyConsentRequired = true;
  EXPECT_TRUE(Zunder::IsPrivacyConsentRequired());
  Zunder::RevokeConsent();
  Zunder::RequestRateApp();
  EXPECT_EQ(Zunder::StandIn().consentRevocations, 1);
  EXPECT_EQ(Zunder::StandIn().rateAppRequests, 1);
  EXPECT_EQ(Zunder::BuildVersion(), sdk::publisher::build::kBuildVersion);
  EXPECT_FALSE(Zunder::BuildVersion().empty());
}

TEST_F(ZunderTest, AppKeysAreNeverLogged) {
  ZunderConfig config;
  config.appKey = "abcdefg";
  // Ready at once, so the check covers the whole start-up with the key and not just the storing of
  // it.
  Zunder::StandIn().settings.framesUntilReady = 0;
  Zunder::Initialize(config);
  EXPECT_FALSE(log.Contains("abcdefg"));
}

}  // namespace
