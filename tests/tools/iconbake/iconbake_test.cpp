/*
 * Checks the icon bake at two levels: the packing, border and catalogue functions on small made-up
 * input, and the finished atlas against the shipped assets. The atlas tests find their folders
 * through two environment variables and read the JSON that describes the sprites. They match its
 * names with the icon folder and with the item catalogues, so an icon missing from the atlas shows
 * up by name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/iconbake/atlas_packer.h"
#include "tools/iconbake/icon_baker.h"
#include "tools/iconbake/icon_source.h"
#include "tools/iconbake/item_icons.h"

namespace {

using iconbake::PackAtlas;
using iconbake::PackedRect;
using iconbake::PackItem;

// True when one rectangle ends at least `gap` before the other begins on either axis. With a gap
// of 4, a sprite at x 4 that is 20 wide lets a neighbour in the same row start at x 28.
bool Apart(const PackedRect& a, const PackedRect& b, int gap) {
  return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
         b.y + b.height + gap <= a.y;
}

TEST(AtlasPackerTest, SpritesKeepTheirSizeStayInsideAndNeverTouch) {
  std::vector<PackItem> items;
  // The remainders give a fixed but uneven mix: widths from 20 to 169 and heights from 16 to 105,
  // with no width or height repeated among the 40. Item 0 is 20 by 16 and item 1 is 57 by 69.
  for (int i = 0; i < 40; ++i) items.push_back({"icon" + std::to_string(i), 20 + (i * 37) % 150, 16 + (i * 53) % 90});
  const auto packed = PackAtlas(items, 4);
  ASSERT_TRUE(packed.has_value());
  ASSERT_EQ(items.size(), packed->rects.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const PackedRect& r = packed->rects[i];
    // Results are expected in input order, whatever order the packer places them in.
    EXPECT_EQ(items[i].name, r.name);
    EXPECT_EQ(items[i].width, r.width);
    EXPECT_EQ(items[i].height, r.height);
    EXPECT_GE(r.x, 4);
    EXPECT_GE(r.y, 4);
    EXPECT_LE(r.x + r.width + 4, packed->size);
    EXPECT_LE(r.y + r.height + 4, packed->size);
    for (size_t j = 0; j < i; ++j) EXPECT_TRUE(Apart(r, packed->rects[j], 4)) << r.name << " and " << packed->rects[j].name;
  }
  // A power of two has a single bit set, so clearing its lowest bit leaves 0.
  EXPECT_EQ(0, packed->size & (packed->size - 1)) << "a power of two";
}

TEST(AtlasPackerTest, TooBigDoesNotFit) {
  EXPECT_FALSE(PackAtlas({{"huge", 5000, 10}}, 4).has_value());
  // 61 plus 2 on both sides is 65, one over the limit of 64, while the 60 below lands exactly on
  // it.
  EXPECT_FALSE(PackAtlas({{"wide", 61, 10}}, 2, 64).has_value()) << "the padding counts on both sides";
  EXPECT_TRUE(PackAtlas({{"fits", 60, 10}}, 2, 64).has_value());
}

TEST(NineSliceTest, AttributeOnTheRootIsReadAndScaled) {
  float border[4];
  std::string error;
  EXPECT_TRUE(iconbake::ReadNineSlice(R"(<svg width="64" data-nine-slice="12 10 8 6"><rect/></svg>)", border, &error));
  EXPECT_EQ(12.0f, border[0]);
  EXPECT_EQ(6.0f, border[3]);
  // Left is 12 * 3 = 36 and right is 8 * 3 = 24, both under half of 192. The other two scale to 30
  // and 18, and both are cut to 15, half of the height of 30.
  const iconbake::Border px = iconbake::ScaledBorder(border, 3.0f, 192, 30);
  EXPECT_EQ(36, px.left);
  EXPECT_EQ(15, px.bottom) << "at most half the height";
  EXPECT_EQ(24, px.right);
  EXPECT_EQ(15, px.top);

  EXPECT_FALSE(iconbake::ReadNineSlice(R"(<svg width="32"><g data-nine-slice="1 1 1 1"/></svg>)", border, &error))
      << "only the root element's attribute counts";
  // False with an empty error means there is no attribute, while false with a text means it is
  // malformed.
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(iconbake::ReadNineSlice(R"(<svg data-nine-slice="4 4 x 4">)", border, &error));
  EXPECT_FALSE(error.empty());
  // The leading 4 is a valid number, yet a failed read must not leave it in the border.
  EXPECT_EQ(0.0f, border[0]);
}

// The atlas the build made holds every icon of assets/UI/Icons, at the bake scale, with the
// borders of the nine-sliced ones, inside the image.
TEST(ShippedAtlasTest, HoldsEveryIcon) {
  const char* generated = std::getenv("RACE_GENERATED_ASSETS");
  const char* assets = std::getenv("RACE_ASSETS");
  ASSERT_NE(nullptr, generated);
  ASSERT_NE(nullptr, assets);
  const std::filesystem::path atlasFolder = std::filesystem::path(generated) / "UI/Atlas";
  ASSERT_TRUE(std::filesystem::exists(atlasFolder / "ui_atlas.png"));
  std::ifstream in(atlasFolder / "ui_atlas.json");
  const nlohmann::json atlas = nlohmann::json::parse(in);
  const int width = atlas.at("width");
  const int height = atlas.at("height");

  std::set<std::string> names;
  for (const auto& sprite : atlas.at("sprites")) {
    names.insert(sprite.at("name").get<std::string>());
    const int x = sprite.at("x");
    const int y = sprite.at("y");
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + sprite.at("width").get<int>(), width);
    EXPECT_LE(y + sprite.at("height").get<int>(), height);
  }
  const auto icons = iconbake::ListIcons(std::filesystem::path(assets) / "UI/Icons");
  // A floor on the count, so that an empty or wrong folder can't make the loop below pass without
  // checking anything.
  ASSERT_GE(icons.size(), 30u);
  for (const auto& icon : icons) EXPECT_EQ(1u, names.count(icon.name)) << icon.name;
  std::vector<iconbake::GeneratedIcon> items;
  std::string error;
  ASSERT_TRUE(iconbake::GenerateItemIcons(std::filesystem::path(assets) / "Data", items, &error)) << error;
  // Compares with the sprite array rather than the name set, so a sprite listed twice breaks the
  // sum.
  EXPECT_EQ(icons.size() + items.size(), atlas.at("sprites").size());

  for (const auto& sprite : atlas.at("sprites")) {
    const std::string name = sprite.at("name");
    const int left = sprite.at("border").at("left");
    // `rfind` with position 0 tests for a prefix. The comparison works both ways: these names must
    // have a left border and other names must not.
    const bool sliced = name.rfind("button_", 0) == 0 || name.rfind("panel", 0) == 0 || name.rfind("progress_", 0) == 0;
    EXPECT_EQ(sliced, left > 0) << name;
    if (name == "coin" || name == "Cars/Comet_T1") {
      // One plain icon and one generated item icon, both 32 units wide before scaling.
      EXPECT_EQ(32 * iconbake::kBakeScale, sprite.at("width").get<int>());
    }
  }
}

// Every car tier, tyre, skin and neon of the shipped catalogues names an icon that the atlas holds.
TEST(ShippedAtlasTest, HoldsAnIconForEveryCatalogueItem) {
  const char* generated = std::getenv("RACE_GENERATED_ASSETS");
  const char* assets = std::getenv("RACE_ASSETS");
  ASSERT_NE(nullptr, generated);
  ASSERT_NE(nullptr, assets);
  std::ifstream in(std::filesystem::path(generated) / "UI/Atlas/ui_atlas.json");
  const nlohmann::json atlas = nlohmann::json::parse(in);
  std::set<std::string> names;
  for (const auto& sprite : atlas.at("sprites")) names.insert(sprite.at("name").get<std::string>());
  std::vector<std::string> paths;
  const std::filesystem::path data = std::filesystem::path(assets) / "Data";
  // Returns the array by value because the parsed document is a temporary that ends with the call.
  auto list = [&](const char* file, const char* key) -> nlohmann::json {
    std::ifstream catalogue(data / file);
    return nlohmann::json::parse(catalogue).at(key);
  };
  for (const auto& car : list("CarsBank.json", "cars"))
    for (const auto& tier : car.at("tiers")) paths.push_back(tier.at("icon"));
  for (const auto& [file, key] : {std::pair{"CarTiresBank.json", "carTires"}, std::pair{"CarSkinsBank.json", "carSkins"},
                                  std::pair{"CarNeonsBank.json", "carNeons"}})
    for (const auto& item : list(file, key)) paths.push_back(item.at("icon"));
  // 47 items in total. An exact count catches an emptied catalogue, and it has to change when an
  // item is added.
  ASSERT_EQ(24u + 7u + 10u + 6u, paths.size());
  for (const std::string& path : paths) {
    // Stops the test here because the next line cuts off the root's length and would compare a
    // meaningless name if the prefix differed.
    ASSERT_EQ(0u, path.rfind(iconbake::kItemIconsRoot, 0)) << path;
    EXPECT_EQ(1u, names.count(path.substr(std::string(iconbake::kItemIconsRoot).size()))) << path;
  }
}

// A catalogue whose icon leaves the icon folder stops the bake with the item named.
TEST(ItemIconsTest, RefusesAnIconOutsideTheIconFolder) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "iconbake_items_test";
  std::filesystem::create_directories(folder);
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the generator reads it.
  auto write = [&](const char* file, const std::string& text) { std::ofstream(folder / file) << text; };
  write("CarsBank.json", R"({"cars":[{"tiers":[{"icon":"UI/Icons/Cars/A_T1"}]}]})");
  write("CarTiresBank.json", R"({"carTires":[]})");
  write("CarSkinsBank.json", R"({"carSkins":[]})");
  // Starts with the right folder and then climbs out of it, so a bare prefix check would accept
  // it.
  write("CarNeonsBank.json", R"({"carNeons":[{"icon":"UI/Icons/../../secret"}]})");
  std::vector<iconbake::GeneratedIcon> items;
  std::string error;
  EXPECT_FALSE(iconbake::GenerateItemIcons(folder, items, &error));
  EXPECT_NE(std::string::npos, error.find("CarNeonsBank.json item 0")) << error;
  write("CarNeonsBank.json", R"({"carNeons":[{"icon":"UI/Icons/Neons/N1"}]})");
  // Drops whatever the refused call may have added, because the count of 2 below covers the second
  // call alone.
  items.clear();
  ASSERT_TRUE(iconbake::GenerateItemIcons(folder, items, &error)) << error;
  ASSERT_EQ(2u, items.size());
  // Names lose the `UI/Icons/` part, and cars come before neons.
  EXPECT_EQ("Cars/A_T1", items[0].name);
  EXPECT_EQ("Neons/N1", items[1].name);
  std::filesystem::remove_all(folder);
}

}  // namespace
