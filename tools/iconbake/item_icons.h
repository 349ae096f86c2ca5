#pragma once
// Icons of the catalogue items, drawn from the catalogues themselves so that every car tier,
// tyre, skin and neon has one without an SVG file per item: a car's side view in its model's
// colour with one star per tier, a tyre with its rim, and white skins and neons that the garage
// tints with the item's own colour. Each icon is named after its catalogue path below
// "UI/Icons/" ("Cars/Comet_T1").
#include <filesystem>
#include <string>
#include <vector>

namespace iconbake {

struct GeneratedIcon {
  std::string name;
  std::string svg;
};

inline constexpr const char* kItemIconsRoot = "UI/Icons/";

// Reads CarsBank, CarTiresBank, CarSkinsBank and CarNeonsBank (.json) in `dataFolder`. False with
// the reason in `error` for a missing or malformed catalogue or an icon path outside "UI/Icons/".
bool GenerateItemIcons(const std::filesystem::path& dataFolder, std::vector<GeneratedIcon>& out, std::string* error);

}  // namespace iconbake
