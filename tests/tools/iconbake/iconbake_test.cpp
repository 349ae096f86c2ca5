#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/iconbake/atlas_packer.h"
#include "tools/iconbake/icon_baker.h"
#include "tools/iconbake/icon_source.h"

namespace {

using iconbake::PackAtlas;
using iconbake::PackedRect;
using iconbake::PackItem;

bool Apart(const PackedRect& a, const PackedRect& b, int gap) {
  return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
         b.y + b.height + gap <= a.y;
}

TEST(AtlasPackerTest, SpritesKeepTheirSizeStayInsideAndNeverTouch) {
  std::vector<PackItem> items;
  for (int i = 0; i < 40; ++i) items.push_back({"icon" + std::to_string(i), 20 + (i * 37) % 150, 16 + (i * 53) % 90});
  const auto packed = PackAtlas(items, 4);
  ASSERT_TRUE(packed.has_value());
  ASSERT_EQ(items.size(), packed->rects.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const PackedRect& r = packed->rects[i];
    EXPECT_EQ(items[i].name, r.name);
    EXPECT_EQ(items[i].width, r.width);
    EXPECT_EQ(items[i].height, r.height);
    EXPECT_GE(r.x, 4);
    EXPECT_GE(r.y, 4);
    EXPECT_LE(r.x + r.width + 4, packed->size);
    EXPECT_LE(r.y + r.height + 4, packed->size);
    for (size_t j = 0; j < i; ++j) EXPECT_TRUE(Apart(r, packed->rects[j], 4)) << r.name << " and " << packed->rects[j].name;
  }
  EXPECT_EQ(0, packed->size & (packed->size - 1)) << "a power of two";
}

TEST(AtlasPackerTest, TooBigDoesNotFit) {
  EXPECT_FALSE(PackAtlas({{"huge", 5000, 10}}, 4).has_value());
  EXPECT_FALSE(PackAtlas({{"wide", 61, 10}}, 2, 64).has_value()) << "the padding counts on both sides";
  EXPECT_TRUE(PackAtlas({{"fits", 60, 10}}, 2, 64).has_value());
}

TEST(NineSliceTest, AttributeOnTheRootIsReadAndScaled) {
  float border[4];
  std::string error;
  EXPECT_TRUE(iconbake::ReadNineSlice(R"(<svg width="64" data-nine-slice="12 10 8 6"><rect/></svg>)", border, &error));
  EXPECT_EQ(12.0f, border[0]);
  EXPECT_EQ(6.0f, border[3]);
  const iconbake::Border px = iconbake::ScaledBorder(border, 3.0f, 192, 30);
  EXPECT_EQ(36, px.left);
  EXPECT_EQ(15, px.bottom) << "at most half the height";
  EXPECT_EQ(24, px.right);
  EXPECT_EQ(15, px.top);

  EXPECT_FALSE(iconbake::ReadNineSlice(R"(<svg width="32"><g data-nine-slice="1 1 1 1"/></svg>)", border, &error))
      << "only the root element's attribute counts";
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(iconbake::ReadNineSlice(R"(<svg data-nine-slice="4 4 x 4">)", border, &error));
  EXPECT_FALSE(error.empty());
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
  ASSERT_GE(icons.size(), 30u);
  for (const auto& icon : icons) EXPECT_EQ(1u, names.count(icon.name)) << icon.name;
  EXPECT_EQ(icons.size(), atlas.at("sprites").size());

  for (const auto& sprite : atlas.at("sprites")) {
    const std::string name = sprite.at("name");
    const int left = sprite.at("border").at("left");
    const bool sliced = name.rfind("button_", 0) == 0 || name.rfind("panel", 0) == 0 || name.rfind("progress_", 0) == 0;
    EXPECT_EQ(sliced, left > 0) << name;
    if (name == "coin") {
      EXPECT_EQ(32 * iconbake::kBakeScale, sprite.at("width").get<int>());
    }
  }
}

}  // namespace
