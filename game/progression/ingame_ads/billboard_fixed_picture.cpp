/*
 * Builds the fallback picture and its material once each, on first request, and hands out the same
 * shared objects afterwards. Shade gives the colour of a point, DrawBoardPicture makes a texture
 * from it, and the material wraps that texture, so asking for the material first also creates the
 * picture.
 */
#include "game/progression/ingame_ads/billboard_fixed_picture.h"

#include <cmath>

#include "sdk/ingame_ads/advert_pictures.h"

namespace game {
namespace {

constexpr engine::Color kInk{0.106f, 0.141f, 0.251f, 1.0f};
constexpr engine::Color kGold{0.996f, 0.765f, 0.0f, 1.0f};
constexpr engine::Color kWhite{0.96f, 0.96f, 0.96f, 1.0f};

engine::Color Shade(float x, float y) {
  if (x < 0.5f || x > 1.5f) {
    // The parity of column plus row picks the colour: (0.3, 0.2) gives 2 + 1 = 3, odd, so white.
    const int cell = static_cast<int>(std::floor(x * 8.0f)) + static_cast<int>(std::floor(y * 8.0f));
    return cell % 2 == 0 ? kInk : kWhite;
  }
  // Three slanted stripes across the panel, as the game's logo has them.
  const float slant = x - 0.5f - y * 0.3f;
  // Adding 1 keeps fmod's argument positive where slant dips below zero. At (1.2, 0.5) slant is
  // 0.55 and 1.55 mod 0.25 is 0.05, below 0.1, so ink.
  const bool stripe = y > 0.3f && y < 0.7f && std::fmod(slant + 1.0f, 0.25f) < 0.1f && slant > 0.1f && slant < 0.8f;
  return stripe ? kInk : kGold;
}

}  // namespace

const std::shared_ptr<engine::Texture2D>& BillboardFixedPicture() {
  static const std::shared_ptr<engine::Texture2D> picture = [] {
    auto texture = sdk::ingame_ads::DrawBoardPicture(Shade);
    texture->name = "Billboard/Fixed";
    return texture;
  }();
  return picture;
}

const std::shared_ptr<engine::Material>& BillboardFixedPictureMaterial() {
  static const std::shared_ptr<engine::Material> material = [] {
    auto lit = std::make_shared<engine::Material>("Lit");
    lit->SetName("BillboardFixedPicture");
    lit->SetMainTexture(BillboardFixedPicture());
    return lit;
  }();
  return material;
}

}  // namespace game
