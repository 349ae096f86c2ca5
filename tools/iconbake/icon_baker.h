#pragma once
// Rasterizes every SVG icon of a folder with librsvg into one atlas: ui_atlas.png and
// ui_atlas.json ({"width","height","sprites":[{"name","x","y","width","height","border"}]},
// pixel coordinates from the image's bottom-left corner).
#include <filesystem>
#include <string>

namespace iconbake {

// Atlas pixels per SVG unit: icons are drawn in SVG units of a 1x (360-unit-wide) screen and
// baked for 3x, one pixel per canvas unit of the 1080 x 1920 reference layout.
inline constexpr float kBakeScale = 3.0f;
inline constexpr int kPadding = 4;

// Writes the two files into `outputFolder` (made when missing). With a catalogue folder the
// catalogue items' generated icons join the folder's (item_icons.h). False with the reason in
// `error`.
bool BakeAtlas(const std::filesystem::path& iconFolder, const std::filesystem::path& outputFolder, std::string* error,
               const std::filesystem::path& catalogueFolder = {});

}  // namespace iconbake
