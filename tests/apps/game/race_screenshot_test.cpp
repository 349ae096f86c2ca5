// Once the first race is on, the shot shows sky at the top, road in the lower middle and the
// player's car near the bottom centre. Coarse colour ranges, not a golden image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/png_codec.h"
#include "engine/render/texture2d.h"

namespace {

bool IsSkyBlue(engine::Color32 c) { return c.b > 180 && c.b > c.r + 30 && c.b > c.g; }
bool IsRoadGrey(engine::Color32 c) {
  return c.r > 60 && c.r < 170 && std::abs(c.r - c.g) < 25 && std::abs(c.b - c.r) < 40;
}
bool IsCarPaint(engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Share of the pixels of a region (fractions of the image, y from the top) that pass `test`.
template <class Test>
float Share(const engine::Texture2D& shot, float x0, float x1, float top0, float top1, Test test) {
  const int w = shot.width;
  const int h = shot.height;
  int hits = 0;
  int total = 0;
  for (int y = static_cast<int>(top0 * h); y < static_cast<int>(top1 * h); ++y) {
    for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
      ++total;
      if (test(shot.GetPixel(x, h - 1 - y))) ++hits;  // pixels are bottom row first
    }
  }
  return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

// Frame 600 (6.7 s): past the start screen, the countdown and the camera's blend into the chase.
TEST(RaceScreenshot, TheRaceShowsSkyRoadAndThePlayersCar) {
  const std::string file = testing::TempDir() + "race_screenshot.png";
  std::remove(file.c_str());
  // A fresh data folder: the first level of a new player, and the player's own saves left alone.
  const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "race_screenshot_data";
  std::filesystem::remove_all(data);
  // Leak checks are off for the child: the software GL driver keeps its allocations to the end.
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 \"") + RACE_GAME_BINARY +
                              "\" --screenshot \"" + file + "\" --frames 600 --data-dir \"" + data.string() + "\" > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto shot = engine::LoadPng(file);
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(Share(*shot, 0.0f, 1.0f, 0.0f, 0.2f, IsSkyBlue), 0.9f) << "sky at the top";
  EXPECT_GT(Share(*shot, 0.0f, 1.0f, 0.45f, 0.9f, IsRoadGrey), 0.25f) << "road in the lower middle";
  EXPECT_GT(Share(*shot, 0.4f, 0.6f, 0.7f, 0.85f, IsCarPaint), 0.5f) << "a car near the bottom centre";
}

}  // namespace
