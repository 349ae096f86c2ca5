// The shipped opponent profiles: a bot's draw must not decide the race. Every bot of one profile
// gets the same boosted top speed, and no profile is the fastest over the whole race.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/resources/asset_roots.h"
#include "engine/resources/resource_store.h"
#include "engine/serialize/record.h"
#include "game/data/parameters/ai_car_profile.h"
#include "game/data/parameters/ai_parameters.h"
#include "game/data/parameters/car_movement_parameters.h"
#include "game/race/ai/driver/ai_speed_tuning.h"

namespace game {
namespace {

// A missing or unreadable file is recorded as a failure and the default-constructed value is still
// returned. The checks are EXPECT because gtest's ASSERT macros need a function returning void.
template <class T>
T LoadShipped(const std::string& resourcePath) {
  const std::optional<std::string> text =
      engine::ResourceStore::ReadFile(engine::AssetRoots::Find().source / (resourcePath + ".json"));
  T value;
  EXPECT_TRUE(text.has_value()) << resourcePath;
  if (text.has_value()) {
    EXPECT_TRUE(engine::FromJson(*text, value)) << resourcePath;
  }
  return value;
}

// The top speed doesn't come from the profile itself but from the movement parameters the profile
// names.
struct ShippedProfile {
  std::string path;
  AICarProfile profile;
  float topSpeed = 0.0f;
};

std::vector<ShippedProfile> ShippedProfiles() {
  const auto parameters = LoadShipped<AIParameters>("Parameters/AIParameters");
  // The default profile comes first and the listed ones follow in file order. Duplicates are not
  // removed, so a path named twice gives two entries.
  std::vector<std::string> paths{parameters.DefaultAICarProfile};
  for (const AICarProfileUsageDefinition& usage : parameters.AICarProfiles) paths.push_back(usage.aiCarProfile);
  std::vector<ShippedProfile> profiles;
  for (const std::string& path : paths) {
    // The reference stays valid because the vector doesn't grow again until the next pass.
    ShippedProfile& shipped = profiles.emplace_back();
    shipped.path = path;
    shipped.profile = LoadShipped<AICarProfile>(path);
    shipped.topSpeed = LoadShipped<CarMovementParameters>(shipped.profile.movementParameters).MaxSpeedKMPerHour;
  }
  return profiles;
}

// A bot's boosted top speed at a race fraction, with its boosts drawn as a bot configured with the
// profile draws them.
struct DrawnBot {
  AISpeedTuningState state;
  float topSpeed = 0.0f;
  // The boost is a factor: a top speed of 200 with a boost of 1.1 gives 220 km/h.
  float CapAt(float racePercent) const { return topSpeed * state.ProfileBoost(racePercent); }
};

DrawnBot Draw(const ShippedProfile& shipped) {
  DrawnBot bot;
  bot.topSpeed = shipped.topSpeed;
  // Start and end boosts are two separate draws from the shared generator, so after a fixed seed
  // the results depend on the order of the calls.
  bot.state.maxSpeedBoostPercentAtTheStart = shipped.profile.maxSpeedBoostPercentRangeAtTheStart.Random();
  bot.state.maxSpeedBoostPercentAtTheEnd = shipped.profile.maxSpeedBoostPercentRangeAtTheEnd.Random();
  bot.state.maxSpeedBoostChangingOverCourseOfTheTrack = shipped.profile.maxSpeedBoostChangeOverCourseOfTheTrack;
  return bot;
}

TEST(AICarProfilesShippedTest, EveryBotOfAProfileGetsTheSameBoostedTopSpeed) {
  const std::vector<ShippedProfile> profiles = ShippedProfiles();
  // Must stop the test here: with an empty list the loop below would pass without checking
  // anything.
  ASSERT_GE(profiles.size(), 3u);
  engine::Random::Seed(11);
  for (const ShippedProfile& shipped : profiles) {
    SCOPED_TRACE(shipped.path);
    ASSERT_GT(shipped.topSpeed, 0.0f);
    std::vector<DrawnBot> bots;
    for (int i = 0; i < 32; ++i) bots.push_back(Draw(shipped));
    for (float racePercent = 0.0f; racePercent <= 1.0f; racePercent += 0.05f) {
      float lowest = bots.front().CapAt(racePercent);
      float highest = lowest;
      for (const DrawnBot& bot : bots) {
        lowest = std::min(lowest, bot.CapAt(racePercent));
        highest = std::max(highest, bot.CapAt(racePercent));
      }
      // The ranges may still hold some spread, as long as the fastest and slowest of the 32 draws
      // stay within 1 km/h of each other at every sampled point.
      EXPECT_LE(highest - lowest, 1.0f) << "at " << racePercent;
    }
  }
}

TEST(AICarProfilesShippedTest, EveryProfileIsTheFastestOverSomeStretchOfTheRace) {
  const std::vector<ShippedProfile> profiles = ShippedProfiles();
  ASSERT_GE(profiles.size(), 3u);
  engine::Random::Seed(11);
  std::vector<DrawnBot> bots;
  // One draw per profile is enough, because the test above limits the spread within a profile to 1
  // km/h.
  for (const ShippedProfile& shipped : profiles) bots.push_back(Draw(shipped));
  std::set<size_t> fastestSomewhere;
  for (float racePercent = 0.0f; racePercent <= 1.0f; racePercent += 0.02f) {
    size_t fastest = 0;
    for (size_t i = 1; i < bots.size(); ++i) {
      // The comparison is strict, so on a tie the profile earlier in the list counts as the
      // fastest.
      if (bots[i].CapAt(racePercent) > bots[fastest].CapAt(racePercent)) fastest = i;
    }
    fastestSomewhere.insert(fastest);
  }
  for (size_t i = 0; i < profiles.size(); ++i) {
    EXPECT_TRUE(fastestSomewhere.contains(i)) << profiles[i].path << " is never the fastest";
  }
}

}  // namespace
}  // namespace game
