// Once the first race is on, the shot shows sky at the top, road in the lower middle and the
// player's car near the bottom centre; the road has its markings and the car its shadow, on a
// common and a tall phone screen. Coarse colour ranges, not a golden image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/png_codec.h"
#include "engine/render/texture2d.h"

namespace {

// While racing, the HUD's top row covers the screen's top eighth (with a tall screen's notch).
constexpr float kBelowHud = 0.125f;

// Blue sky, or the pale clouds drifting in it.
bool IsSkyBlue(engine::Color32 c) {
  return (c.b > 180 && c.b > c.r + 30 && c.b > c.g) || (c.r > 200 && c.g > 200 && c.b > 200 && c.b + 8 >= c.r);
}
bool IsRoadGrey(engine::Color32 c) {
  return c.r > 60 && c.r < 170 && std::abs(c.r - c.g) < 25 && std::abs(c.b - c.r) < 40;
}
bool IsCarPaint(engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool IsMarking(engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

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

// Mean of r + g + b over a region, as Share's.
float Brightness(const engine::Texture2D& shot, float x0, float x1, float top0, float top1) {
  double sum = 0.0;
  int count = 0;
  for (int y = static_cast<int>(top0 * shot.height); y < static_cast<int>(top1 * shot.height); ++y) {
    for (int x = static_cast<int>(x0 * shot.width); x < static_cast<int>(x1 * shot.width); ++x) {
      const engine::Color32 c = shot.GetPixel(x, shot.height - 1 - y);
      sum += c.r + c.g + c.b;
      ++count;
    }
  }
  return count > 0 ? static_cast<float>(sum / count) : 0.0f;
}

// The game's frame `frames` (of 1/90 s) of a new player's first level, at width x height.
// `tapFrame` > 0: the start screen is pressed in that frame, as a player starts the race.
std::shared_ptr<engine::Texture2D> Shot(const std::string& name, int frames, int width, int height, int tapFrame = 0) {
  const std::string file = testing::TempDir() + name + ".png";
  std::remove(file.c_str());
  // A fresh data folder: the first level of a new player, and the player's own saves left alone.
  const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / (name + "_data");
  std::filesystem::remove_all(data);
  // Leak checks are off for the child: the software GL driver keeps its allocations to the end.
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 \"") + RACE_GAME_BINARY +
                              "\" --screenshot \"" + file + "\" --frames " + std::to_string(frames) + " --width " + std::to_string(width) +
                              " --height " + std::to_string(height) + (tapFrame > 0 ? " --tap " + std::to_string(tapFrame) : "") +
                              " --data-dir \"" + data.string() + "\" > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return nullptr;
  return engine::LoadPng(file);
}

// Frame 600 (6.7 s): past the start screen (pressed at frame 30), the countdown and the camera's
// blend into the chase.
constexpr int kStartPressFrame = 30;

TEST(RaceScreenshot, TheRaceShowsSkyRoadAndThePlayersCar) {
  const auto shot = Shot("race_screenshot", 600, 540, 960, kStartPressFrame);
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(Share(*shot, 0.0f, 1.0f, kBelowHud, 0.14f, IsSkyBlue), 0.9f) << "sky between the race HUD and the hills";
  EXPECT_GT(Share(*shot, 0.0f, 1.0f, 0.45f, 0.9f, IsRoadGrey), 0.25f) << "road in the lower middle";
  EXPECT_GT(Share(*shot, 0.4f, 0.6f, 0.7f, 0.85f, IsCarPaint), 0.3f) << "a car near the bottom centre";
}

// The start screen: the grid seen from beside the player's car, the start line's band ahead.
TEST(RaceScreenshot, TheRaceStartShowsTheRoadMarked) {
  const auto shot = Shot("race_start", 150, 540, 960);
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(Share(*shot, 0.0f, 1.0f, 0.0f, 0.1f, IsSkyBlue), 0.9f) << "sky at the top, over the distant hills";
  EXPECT_GT(Share(*shot, 0.5f, 1.0f, 0.3f, 0.6f, IsMarking), 0.01f) << "the edge line beside the grid";
}

// A 1080x2340 phone (9:19.5): the chase camera keeps the car in the lower third and the horizon high,
// with the lines on the road and the car's shadow under it.
TEST(RaceScreenshot, ATallScreenFramesTheCarLowWithLinesAndShadow) {
  const auto shot = Shot("race_tall", 600, 1080, 2340, kStartPressFrame);
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(Share(*shot, 0.0f, 1.0f, kBelowHud, 0.2f, IsSkyBlue), 0.9f) << "sky at the top, below the race HUD";
  EXPECT_GT(Share(*shot, 0.0f, 1.0f, 0.3f, 0.9f, IsRoadGrey), 0.3f) << "road filling the lower part";
  EXPECT_GT(Share(*shot, 0.0f, 0.38f, 0.45f, 0.85f, IsMarking), 0.004f) << "lane markings left of the car";
  EXPECT_GT(Share(*shot, 0.42f, 0.58f, 0.62f, 0.8f, IsCarPaint), 0.3f) << "the car in the lower third";
  // Below the horizon (26 % down): above it white clouds would pass for paint.
  EXPECT_LT(Share(*shot, 0.42f, 0.58f, 0.3f, 0.5f, IsCarPaint), 0.05f) << "and not up the middle";
  // Just below the car's tail the road is darker than beside the car.
  EXPECT_LT(Brightness(*shot, 0.45f, 0.55f, 0.825f, 0.845f), 0.8f * Brightness(*shot, 0.68f, 0.8f, 0.825f, 0.845f))
      << "a shadow under the car";
}

// The first level's first billboard stands beyond the left edge ahead of the grid, facing the
// cars: the chase camera sees its advert, orange with a yellow fuel drop.
TEST(RaceScreenshot, ABillboardAheadShowsItsAdvert) {
  const auto shot = Shot("race_billboard", 600, 540, 960, kStartPressFrame);
  ASSERT_NE(shot, nullptr);
  const auto isAdvertOrange = [](engine::Color32 c) { return c.r > 170 && c.g > 50 && c.g < 140 && c.b < 60; };
  const auto isDropYellow = [](engine::Color32 c) { return c.r > 170 && c.g > 140 && c.b < 70; };
  EXPECT_GT(Share(*shot, 0.2f, 0.45f, 0.15f, 0.25f, isAdvertOrange), 0.04f) << "the board, left of the road ahead";
  EXPECT_GT(Share(*shot, 0.2f, 0.45f, 0.15f, 0.25f, isDropYellow), 0.003f) << "its fuel drop";
}

}  // namespace
