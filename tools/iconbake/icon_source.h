#pragma once
// One SVG icon source and the nine-slice border it declares. A panel or button says on its root
// element which margins stay unstretched, in the SVG's own units, left bottom right top:
//   <svg ... data-nine-slice="12 12 12 12">
#include <filesystem>
#include <string>
#include <vector>

namespace iconbake {

struct Border {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
};

struct IconSource {
  std::string name;  // the file name without ".svg"
  std::filesystem::path file;
  float borderUnits[4] = {0, 0, 0, 0};  // left, bottom, right, top in SVG units
};

// Every .svg directly in the folder, sorted by name.
std::vector<IconSource> ListIcons(const std::filesystem::path& folder);
// Reads the data-nine-slice attribute of the file's root element; false (and no border) when the
// attribute is missing; a malformed one is an error.
bool ReadNineSlice(const std::string& svgText, float out[4], std::string* error);
// The border in atlas pixels at `scale`, clamped to half the sprite on each axis.
Border ScaledBorder(const float units[4], float scale, int width, int height);

}  // namespace iconbake
