/*
 * Draws the advert pictures from formulas: a name is looked up in the header's list, and the
 * shading function at the same index gives the colour of each pixel. The shading functions work in
 * board units, x from 0 to 2 and y from 0 to 1 going up. They test shapes from front to back, so
 * the first hit decides the colour and the last return is the background. A picture is drawn at
 * its first request and then kept in a static array.
 */
#include "sdk/ingame_ads/advert_pictures.h"

#include <cmath>
#include <string>

#include "engine/math/scalar.h"

namespace sdk::ingame_ads {
namespace {

using engine::Color;

// Compares squared distances, which spares a square root; a point exactly on the circle counts as
// outside.
bool InCircle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; }

bool InBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }

// A headline and two lines of small print on the right of the board.
bool InPrint(float x, float y) {
  return InBox(x, y, 0.95f, 0.6f, 1.8f, 0.74f) || InBox(x, y, 0.95f, 0.42f, 1.65f, 0.5f) ||
         InBox(x, y, 0.95f, 0.28f, 1.5f, 0.36f);
}

// The white rim every advert has.
bool InRim(float x, float y) { return x < 0.04f || x > 1.96f || y < 0.04f || y > 0.96f; }

// Even-odd rule: a ray from the point towards greater x flips `inside` at each edge it crosses.
// The points may run either way round, and the last joins the first because j starts at count - 1.
bool InPolygon(float x, float y, const float (*points)[2], int count) {
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const float xi = points[i][0], yi = points[i][1], xj = points[j][0], yj = points[j][1];
    // The first test passes only when the edge's ends lie on different sides of y, so yj - yi
    // cannot be zero in the division.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

constexpr Color kWhite{0.97f, 0.97f, 0.95f, 1.0f};
constexpr Color kYellow{1.0f, 0.84f, 0.12f, 1.0f};

// Orange, a yellow fuel drop and the print in white.
Color Fuel(float x, float y) {
  if (InRim(x, y)) return kWhite;
  // The tip narrows from a half-width of 0.22 at the circle's centre height to nothing at y =
  // 0.88; at y = 0.64 it is 0.22 * 0.24 / 0.48 = 0.11.
  const bool drop = InCircle(x, y, 0.48f, 0.4f, 0.22f) ||
                    (y >= 0.4f && y < 0.88f && std::fabs(x - 0.48f) < 0.22f * (0.88f - y) / 0.48f);
  if (drop) return kYellow;
  if (InPrint(x, y)) return kWhite;
  return y > 0.5f ? Color{0.98f, 0.45f, 0.08f, 1.0f} : Color{0.9f, 0.36f, 0.05f, 1.0f};
}

// Red with a white wave and bubbles.
Color Soda(float x, float y) {
  if (InRim(x, y)) return kWhite;
  // Over x from 0 to 2 the sine runs one and a half periods, and the middle of the band swings
  // between 0.36 and 0.64.
  const float wave = 0.5f + 0.14f * std::sin(x * engine::Mathf::PI * 1.5f);
  if (std::fabs(y - wave) < 0.07f) return kWhite;
  if (InCircle(x, y, 0.3f, 0.78f, 0.07f) || InCircle(x, y, 0.55f, 0.84f, 0.05f) || InCircle(x, y, 1.5f, 0.22f, 0.08f) ||
      InCircle(x, y, 1.75f, 0.3f, 0.05f))
    return kWhite;
  return {0.86f, 0.07f, 0.12f, 1.0f};
}

// Deep blue, a black tyre on its grey rim and the print in yellow.
Color Tyres(float x, float y) {
  if (InRim(x, y)) return kWhite;
  const float r = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f));
  if (r < 0.07f) return {0.2f, 0.2f, 0.22f, 1.0f};
  if (r < 0.2f) return {0.78f, 0.8f, 0.84f, 1.0f};
  if (r < 0.38f) {
    // Tread blocks round the outside.
    const float angle = std::atan2(y - 0.5f, x - 0.5f);
    // atan2 can be negative and fmod keeps the sign, so whole turns are added first. A step of PI
    // / 8 gives 16 grooves, each 0.08 radians wide.
    const bool groove = r > 0.33f && std::fmod(angle + 4.0f * engine::Mathf::PI, engine::Mathf::PI / 8.0f) < 0.08f;
    return groove ? Color{0.25f, 0.25f, 0.28f, 1.0f} : Color{0.07f, 0.07f, 0.08f, 1.0f};
  }
  if (InPrint(x, y)) return kYellow;
  return {0.1f, 0.26f, 0.72f, 1.0f};
}

// Purple with lighter stripes and a yellow lightning bolt.
Color Energy(float x, float y) {
  if (InRim(x, y)) return kWhite;
  static constexpr float kBolt[][2] = {{1.12f, 0.94f}, {0.8f, 0.46f}, {0.98f, 0.46f}, {0.84f, 0.06f},
                                       {1.26f, 0.58f}, {1.06f, 0.58f}, {1.3f, 0.94f}};
  if (InPolygon(x, y, kBolt, 7)) return kYellow;
  const bool stripe = std::fmod(x + y, 0.5f) < 0.12f;
  return stripe ? Color{0.58f, 0.26f, 0.82f, 1.0f} : Color{0.44f, 0.14f, 0.68f, 1.0f};
}

using PictureShade = Color (*)(float, float);
// Must stay in the order of kAdvertPictureNames, as one index serves both; a name without an entry
// here would leave a null function to call.
constexpr std::array<PictureShade, kAdvertPictureNames.size()> kShades = {Fuel, Soda, Tyres, Energy};

}  // namespace

std::shared_ptr<engine::Texture2D> AdvertPicture(std::string_view name) {
  static std::array<std::shared_ptr<engine::Texture2D>, kAdvertPictureNames.size()> pictures;
  for (size_t i = 0; i < kAdvertPictureNames.size(); ++i) {
    if (kAdvertPictureNames[i] != name) continue;
    if (pictures[i] == nullptr) {
      pictures[i] = DrawBoardPicture(kShades[i]);
      pictures[i]->name = std::string("Advert/") + std::string(name);
    }
    return pictures[i];
  }
  return nullptr;
}

}  // namespace sdk::ingame_ads
