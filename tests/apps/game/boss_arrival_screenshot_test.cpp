// A boss race opens with the boss's entrance: the shot, taken during the arrival, shows the sky,
// the road, the entrance's dark arch and its warm lamps ahead of the cars. Coarse colour ranges,
// not a golden image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/png_codec.h"
#include "engine/render/texture2d.h"
#include "engine/serialize/json_text.h"
#include "engine/storage/key_value_store.h"

namespace {

bool IsArchSteel(engine::Color32 c) { return c.r < 70 && c.g < 70 && c.b < 80; }
bool IsLampOrBanner(engine::Color32 c) { return c.r > 200 && c.g > 150 && c.b < 150; }

template <class Test>
float Share(const engine::Texture2D& shot, float top0, float top1, Test test) {
  int hits = 0;
  int total = 0;
  for (int y = static_cast<int>(top0 * shot.height); y < static_cast<int>(top1 * shot.height); ++y) {
    for (int x = 0; x < shot.width; ++x) {
      ++total;
      if (test(shot.GetPixel(x, shot.height - 1 - y))) ++hits;  // pixels are bottom row first
    }
  }
  return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

int RunGame(const std::filesystem::path& data, const std::string& extra) {
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 \"") +
                              RACE_GAME_BINARY + "\" --data-dir \"" + data.string() + "\" " + extra + " > /dev/null 2>&1";
  return std::system(command.c_str());
}

// The saved boss record of a player whose fight is prepared: the next race is the first boss
// level, as the boss rules leave it. Frame 240 (2.7 s) falls in the arrival.
TEST(BossArrivalScreenshot, TheBossRaceOpensWithItsEntranceAheadOfTheCars) {
  const std::string file = testing::TempDir() + "boss_arrival.png";
  std::remove(file.c_str());
  const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "boss_arrival_data";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  {
    auto store = engine::KeyValueStore::Open(data / engine::KeyValueStore::kFileName);
    const engine::Json profile{{"bossData", {{"IsBossLevel", true}}}, {"m_CurrentLevelIndex", 6}, {"m_PlayedLevelsCount", 3}};
    ASSERT_TRUE(store->SetString("PlayerProfile", profile.dump()));
  }
  ASSERT_EQ(RunGame(data, "--screenshot \"" + file + "\" --frames 240"), 0);
  const auto shot = engine::LoadPng(file);
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(Share(*shot, 0.0f, 0.6f, IsArchSteel), 0.01f) << "the arch over the road";
  EXPECT_GT(Share(*shot, 0.0f, 0.7f, IsLampOrBanner), 0.002f) << "lamps and the banner's letters";
}

}  // namespace
