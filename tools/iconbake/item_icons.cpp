/*
 * Draws the catalogue items' icons as SVG text, so that no art files are needed for them.
 * GenerateItemIcons reads the car, tyre, skin and neon lists in turn, takes each icon's name from
 * the item's path and passes the item's position in its list to the matching draw function. Shape
 * and colour follow from that position alone, so reordering a list changes the pictures its items
 * get.
 */
#include "tools/iconbake/item_icons.h"

#include <fstream>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

namespace iconbake {
namespace {

constexpr const char* kInk = "#1B2440";
constexpr const char* kGold = "#FEC300";
// One body colour per car model, in catalogue order (the palette of the UI art).
constexpr const char* kModelColors[] = {"#2F80ED", "#FF4D4F", "#35C759", "#D99A00", "#A259FF", "#FF8A3D", "#C9D1DC", "#FF6FB5"};
// One rim per tyre, in catalogue order.
constexpr const char* kRimColors[] = {"#C9D1DC", "#FF4D4F", "#B8743A", "#F3F5FA", "#FEC300", "#6B7488", "#35E0FF"};

// Two fixed decimals, as in 9.00, keep the generated text uniform.
std::string Num(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

std::string Header() { return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"; }

// A side view: body, cabin (its roof height and length vary by model), two wheels.
std::string CarShape(int model, const std::string& fill, const std::string& glass) {
  // Model 5 gets a roof at 9 + 2 = 11, a cabin back at 8 + 1 = 9 and a front at 21 + 0 = 21. SVG's
  // y runs downwards, so a larger roof value means a lower cabin. The three remainders together
  // repeat after 12 models.
  const float roof = 9.0f + static_cast<float>(model % 3);
  const float cabinBack = 8.0f + static_cast<float>(model % 2);
  const float cabinFront = 21.0f + static_cast<float>((model / 2) % 2);
  std::string s;
  s += "  <path d=\"M3 22 V18 Q3 15.5 6 15.2 L" + Num(cabinBack) + " 15 L" + Num(cabinBack + 3) + " " + Num(roof) + " H" +
       Num(cabinFront - 3) + " L" + Num(cabinFront + 1) + " 15 L27 15.6 Q29.5 16.2 29.5 19 V22 Z\" fill=\"" + fill +
       "\" stroke=\"" + kInk + "\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n";
  s += "  <path d=\"M" + Num(cabinBack + 1.5f) + " 15 L" + Num(cabinBack + 3.8f) + " " + Num(roof + 1.6f) + " H" +
       Num(cabinFront - 3.6f) + " L" + Num(cabinFront - 0.8f) + " 15 Z\" fill=\"" + glass + "\"/>\n";
  // Drawn after the body, since later shapes cover earlier ones in SVG.
  for (const char* x : {"9.5", "23"}) {
    s += std::string("  <circle cx=\"") + x + "\" cy=\"22.5\" r=\"3.6\" fill=\"" + kInk + "\"/>\n";
    s += std::string("  <circle cx=\"") + x + "\" cy=\"22.5\" r=\"1.5\" fill=\"#9AA3B5\"/>\n";
  }
  return s;
}

std::string CarIcon(int model, int tier) {
  // The 8 is the length of kModelColors and must change with it; a ninth model starts again at the
  // first colour.
  std::string s = Header() + CarShape(model, kModelColors[model % 8], "#BFE3FF");
  // One star more than the tier's index: tier 0 gets a single star, tier 2 gets three, starting at
  // x = 5, 10 and 15.
  for (int i = 0; i <= tier; ++i)
    s += "  <path d=\"" + std::string("M") + Num(5.0f + 5.0f * i) + " 3 l1.2 2.4 2.6 .4 -1.9 1.8 .5 2.6 -2.4 -1.3 -2.4 1.3 .5 -2.6 -1.9 -1.8 2.6 -.4 Z\" fill=\"" +
         kGold + "\" stroke=\"" + kInk + "\" stroke-width=\"1\" stroke-linejoin=\"round\"/>\n";
  return s + "</svg>\n";
}

std::string TireIcon(int index) {
  // The spoke count tells the tyres apart even where the seven rim colours repeat.
  const int spokes = 3 + index;
  std::string s = Header();
  s += std::string("  <circle cx=\"16\" cy=\"16\" r=\"14\" fill=\"#2B2F3A\" stroke=\"") + kInk + "\" stroke-width=\"2\"/>\n";
  s += "  <circle cx=\"16\" cy=\"16\" r=\"8.5\" fill=\"" + std::string(kRimColors[index % 7]) + "\" stroke=\"" + kInk +
       "\" stroke-width=\"1.5\"/>\n";
  s += "  <g stroke=\"" + std::string(kInk) + "\" stroke-width=\"1.4\" stroke-linecap=\"round\" transform=\"translate(16 16)\">\n";
  // The spokes are spread evenly over the circle: index 1 has 4 of them, at 0, 90, 180 and 270
  // degrees. Each line is turned about the wheel's centre, which the group's translate has moved
  // to the origin.
  for (int i = 0; i < spokes; ++i)
    s += "    <line x1=\"0\" y1=\"-2\" x2=\"0\" y2=\"-7.5\" transform=\"rotate(" + Num(360.0f * i / spokes) + ")\"/>\n";
  s += "  </g>\n";
  s += std::string("  <circle cx=\"16\" cy=\"16\" r=\"2.2\" fill=\"#F3F5FA\" stroke=\"") + kInk + "\" stroke-width=\"1\"/>\n";
  // Tread marks round the tyre.
  s += "  <circle cx=\"16\" cy=\"16\" r=\"11.5\" fill=\"none\" stroke=\"#6B7488\" stroke-width=\"1.2\" stroke-dasharray=\"2 2.5\"/>\n";
  return s + "</svg>\n";
}

// White, so the garage's tint is the skin's colour; a gloss line keeps it from looking flat.
std::string SkinIcon(int index) {
  std::string s = Header() + CarShape(index, "#FFFFFF", "#D5DAE3");
  s += "  <path d=\"M6 18 H26\" stroke=\"#E6E9F0\" stroke-width=\"1.2\" stroke-linecap=\"round\"/>\n";
  return s + "</svg>\n";
}

// The glow in white (tinted by the neon's colour) under a dark car outline.
std::string NeonIcon(int index) {
  std::string s = Header();
  // The glow comes first so that the car is painted over it.
  s += "  <ellipse cx=\"16\" cy=\"26\" rx=\"15\" ry=\"4.5\" fill=\"#FFFFFF\" opacity=\"0.45\"/>\n";
  s += "  <ellipse cx=\"16\" cy=\"26\" rx=\"11\" ry=\"2.6\" fill=\"#FFFFFF\"/>\n";
  s += CarShape(index, "#3E4C80", "#6B7488");
  return s + "</svg>\n";
}

bool ReadCatalogue(const std::filesystem::path& file, const char* listKey, nlohmann::json& list, std::string* error) {
  std::ifstream in(file);
  // Parsing without exceptions: a missing file or broken JSON gives a discarded value, which the
  // next check reports with the same message as an absent list.
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains(listKey) || !root[listKey].is_array()) {
    if (error != nullptr) *error = file.string() + ": no \"" + listKey + "\" list";
    return false;
  }
  list = root[listKey];
  return true;
}

bool IconName(const nlohmann::json& item, const std::string& where, std::string& name, std::string* error) {
  // An item without an icon gets an empty path, which then fails the prefix check and is reported.
  const std::string path = item.value("icon", std::string());
  const std::string_view root = kItemIconsRoot;
  // rfind from position 0 tests only the start of the path. A path that is just the root would
  // leave an empty name, and ".." could lead out of the root.
  if (path.rfind(root, 0) != 0 || path.size() == root.size() || path.find("..") != std::string::npos) {
    if (error != nullptr) *error = where + ": icon \"" + path + "\" is not under " + kItemIconsRoot;
    return false;
  }
  name = path.substr(root.size());
  return true;
}

}  // namespace

bool GenerateItemIcons(const std::filesystem::path& dataFolder, std::vector<GeneratedIcon>& out, std::string* error) {
  // Several items may share an icon name. The first one drawn keeps it and later ones are dropped,
  // so each name appears once in the output of this call.
  std::set<std::string> seen;
  auto add = [&](std::string name, std::string svg) {
    // insert copies the name, so it is still whole when it is moved into the output.
    if (seen.insert(name).second) out.push_back({std::move(name), std::move(svg)});
  };
  nlohmann::json list;
  if (!ReadCatalogue(dataFolder / "CarsBank.json", "cars", list, error)) return false;
  for (size_t model = 0; model < list.size(); ++model) {
    // A car without tiers adds no icons and is not an error.
    const nlohmann::json tiers = list[model].value("tiers", nlohmann::json::array());
    for (size_t tier = 0; tier < tiers.size(); ++tier) {
      std::string name;
      if (!IconName(tiers[tier], "CarsBank car " + std::to_string(model), name, error)) return false;
      add(name, CarIcon(static_cast<int>(model), static_cast<int>(tier)));
    }
  }
  // The three cosmetic lists differ only in file, key and draw function, so one loop serves them
  // all; a further kind needs just another entry.
  struct Cosmetics {
    const char* file;
    const char* key;
    std::string (*draw)(int);
  };
  for (const Cosmetics& kind : {Cosmetics{"CarTiresBank.json", "carTires", TireIcon}, Cosmetics{"CarSkinsBank.json", "carSkins", SkinIcon},
                                Cosmetics{"CarNeonsBank.json", "carNeons", NeonIcon}}) {
    if (!ReadCatalogue(dataFolder / kind.file, kind.key, list, error)) return false;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string name;
      // A bad path stops the whole run, and `out` then still holds the icons added before it, so
      // callers should use it only after a true result.
      if (!IconName(list[i], std::string(kind.file) + " item " + std::to_string(i), name, error)) return false;
      add(name, kind.draw(static_cast<int>(i)));
    }
  }
  return true;
}

}  // namespace iconbake
