/*
 * Finds the SVG files of a folder and reads their nine-slice margins by plain text search, without
 * parsing the XML. The margins stay in SVG units until ScaledBorder turns them into pixels for a
 * sprite of known size.
 */
#include "tools/iconbake/icon_source.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace iconbake {

std::vector<IconSource> ListIcons(const std::filesystem::path& folder) {
  std::vector<IconSource> icons;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    IconSource icon;
    icon.name = entry.path().stem().string();
    icon.file = entry.path();
    icons.push_back(std::move(icon));
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(icons.begin(), icons.end(), [](const IconSource& a, const IconSource& b) { return a.name < b.name; });
  return icons;
}

bool ReadNineSlice(const std::string& svgText, float out[4], std::string* error) {
  std::fill(out, out + 4, 0.0f);
  const size_t root = svgText.find("<svg");
  if (root == std::string::npos) return false;
  const size_t rootEnd = svgText.find('>', root);
  const std::string key = "data-nine-slice=\"";
  const size_t at = svgText.find(key, root);
  // A match past the root tag's closing bracket belongs to an inner element and doesn't count.
  // `error` stays untouched, which tells a missing attribute from a malformed one.
  if (at == std::string::npos || at > rootEnd) return false;
  const size_t end = svgText.find('"', at + key.size());
  std::istringstream values(svgText.substr(at + key.size(), end - at - key.size()));
  for (int i = 0; i < 4; ++i) {
    if (!(values >> out[i]) || out[i] < 0.0f) {
      if (error != nullptr) *error = "data-nine-slice needs four margins >= 0: left bottom right top";
      std::fill(out, out + 4, 0.0f);
      return false;
    }
  }
  return true;
}

Border ScaledBorder(const float units[4], float scale, int width, int height) {
  // At scale 3, 12 units are 36 pixels, but a 60 pixel wide sprite allows only 30 a side, so
  // opposite margins can't overlap.
  const auto px = [&](float u, int limit) { return std::min(static_cast<int>(std::lround(u * scale)), limit / 2); };
  return {px(units[0], width), px(units[1], height), px(units[2], width), px(units[3], height)};
}

}  // namespace iconbake
