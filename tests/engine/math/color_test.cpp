/*
 * Checks Color against its HSV, hex text and 8-bit forms, plus blending and multiplying. Results
 * that pass through float arithmetic are compared with Near, exact ones with ==. Hex text and
 * Color32 hold 256 steps per channel, so a round trip through them is only exact after rounding to
 * those steps.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"

namespace engine {
namespace {

::testing::AssertionResult Near(Color a, Color b, float tolerance = 1e-5f) {
  const bool close = Mathf::Abs(a.r - b.r) <= tolerance && Mathf::Abs(a.g - b.g) <= tolerance &&
                     Mathf::Abs(a.b - b.b) <= tolerance && Mathf::Abs(a.a - b.a) <= tolerance;
  if (close) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                       << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

TEST(Color, HsvKnownValuesAndRoundTrip) {
  // For (0.2, 0.4, 0.3) the largest channel is 0.4 and the spread 0.2, so v = 0.4, s = 0.2 / 0.4 =
  // 0.5 and h = (2 + (0.3 - 0.2) / 0.2) / 6 = 5/12. Greys have no hue, and h is then 0.
  const struct {
    Color rgb;
    float h, s, v;
  } cases[] = {
      {Color::red, 0.0f, 1.0f, 1.0f},
      {Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
      {Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
      {Color::magenta, 5.0f / 6.0f, 1.0f, 1.0f},
      {{1.0f, 0.0f, 0.5f}, 11.0f / 12.0f, 1.0f, 1.0f},
      {Color::gray, 0.0f, 0.0f, 0.5f},
      {Color::black, 0.0f, 0.0f, 0.0f},
      {{0.2f, 0.4f, 0.3f}, 5.0f / 12.0f, 0.5f, 0.4f},
  };
  for (const auto& c : cases) {
    // -1 is no valid result, so an output left unwritten fails the checks.
    float h = -1.0f, s = -1.0f, v = -1.0f;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    EXPECT_TRUE(Near(Color::HSVToRGB(h, s, v), c.rgb));
  }
  EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red));  // hue wraps
}

TEST(Color, ParseHex) {
  // The leading # is optional. Six digits mean full alpha; eight carry alpha last, so 80 gives
  // 128/255.
  const struct {
    const char* text;
    Color want;
  } good[] = {
      {"#FF0000", Color::red},
      {"00ff00", Color::green},
      {"#0000FF80", {0.0f, 0.0f, 1.0f, 128.0f / 255.0f}},
      {"ffffff00", {1.0f, 1.0f, 1.0f, 0.0f}},
  };
  for (const auto& c : good) {
    Color got;
    ASSERT_TRUE(TryParseHex(c.text, got)) << c.text;
    EXPECT_TRUE(Near(got, c.want)) << c.text;
  }
  // Only six or eight digits are accepted, not the three-digit short form, and a failed parse
  // leaves the output colour as it was.
  for (const char* bad : {"", "#", "#FFF", "#12345", "#1234567", "#GG0000", "12 456", "#FF0000FF00", "##FF0000"}) {
    Color untouched = Color::cyan;
    EXPECT_FALSE(TryParseHex(bad, untouched)) << bad;
    EXPECT_EQ(untouched, Color::cyan) << bad;
  }
}

TEST(Color, ToHexRoundTrips) {
  EXPECT_EQ(ToHex(Color::red), "#FF0000FF");
  EXPECT_EQ(ToHex(Color{0.2f, 0.4f, 0.6f, 0.5f}, false), "#336699");
  Color back;
  ASSERT_TRUE(TryParseHex(ToHex(Color{0.2f, 0.4f, 0.6f, 0.5f}), back));
  // Compared as Color32 because alpha 0.5 is written as 128 and comes back as about 0.502.
  EXPECT_EQ(Color32::From(back), Color32::From(Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST(Color, Color32ClampsAndRounds) {
  // Values are clamped to 0..1 first, then rounded: 0.5 * 255 = 127.5 becomes 128.
  EXPECT_EQ(Color32::From({2.0f, -1.0f, 0.5f, 1.0f}), (Color32{255, 0, 128, 255}));
  EXPECT_TRUE(Near((Color32{255, 0, 51, 255}).ToColor(), {1.0f, 0.0f, 0.2f, 1.0f}));
}

TEST(Color, Arithmetic) {
  // The blend factor is clamped, so 2 acts as 1 and does not overshoot white.
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
  EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray));
  EXPECT_EQ(Color::white * Color::red, Color::red);
  EXPECT_EQ(Color::clear.a, 0.0f);
  EXPECT_EQ((Color{0.1f, 0.2f, 0.3f}).a, 1.0f);
}

}  // namespace
}  // namespace engine
