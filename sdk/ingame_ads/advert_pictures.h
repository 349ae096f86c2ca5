#pragma once
// The adverts this stand-in of the in-game advertising SDK serves: a few pictures drawn the first
// time a billboard asks for one, then shared by every billboard that shows it. A level names the
// picture of each billboard; a name not in the list has no advert.
#include <array>
#include <memory>
#include <string_view>

#include "engine/math/color.h"
#include "engine/render/texture2d.h"

namespace sdk::ingame_ads {

inline constexpr std::array<std::string_view, 4> kAdvertPictureNames = {"Fuel", "Soda", "Tyres", "Energy"};

// Billboard pictures are twice as wide as high, as the boards are.
inline constexpr int kBoardPictureWidth = 128;
inline constexpr int kBoardPictureHeight = 64;

// The picture called `name`, or null.
std::shared_ptr<engine::Texture2D> AdvertPicture(std::string_view name);

// A board picture from `shade(x, y)`: x from 0 to 2 left to right, y from 0 to 1 bottom to top,
// at the pixel's centre. Mipmapped, as it is seen from far off.
template <class Shade>
std::shared_ptr<engine::Texture2D> DrawBoardPicture(Shade shade) {
  auto texture = std::make_shared<engine::Texture2D>(kBoardPictureWidth, kBoardPictureHeight);
  texture->wrapMode = engine::TextureWrapMode::Clamp;
  texture->mipmaps = true;
  for (int py = 0; py < kBoardPictureHeight; ++py) {
    for (int px = 0; px < kBoardPictureWidth; ++px) {
      const float x = (static_cast<float>(px) + 0.5f) / kBoardPictureHeight;
      const float y = (static_cast<float>(py) + 0.5f) / kBoardPictureHeight;
      const engine::Color color = shade(x, y);
      texture->SetPixel(px, py, engine::Color32::From({color.r, color.g, color.b, 1.0f}));
    }
  }
  texture->Apply();
  return texture;
}

}  // namespace sdk::ingame_ads
