/*
 * Follows an image from its packed page to its quads. Atlas JSON is parsed into sprites over one
 * shared texture, an Image takes such a sprite (a RawImage takes a texture directly), and Frame()
 * turns the settings into a mesh whose vertices, UVs and runs are read back. Nothing is drawn
 * here, so shapes are compared as numbers. A new page, atlas and canvas are built for each test,
 * and a mesh is read only after a Frame() that follows the last setter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/render/png_codec.h"
#include "engine/render/texture2d.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite_atlas.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using test::MakeRect;

using engine::Image;
using engine::Rect;
using engine::SpriteAtlas;
using engine::Vector2;

// Rectangles are in pixels on the 64 x 32 page. The last entry starts at 60 and is 32 wide, so it
// would end at 92, past the page's edge; the other two fit exactly.
constexpr const char* kAtlasJson = R"({"width":64,"height":32,"sprites":[
  {"name":"coin","x":0,"y":0,"width":32,"height":32,"border":{"left":0,"bottom":0,"right":0,"top":0}},
  {"name":"panel","x":32,"y":0,"width":32,"height":16,"border":{"left":8,"bottom":4,"right":8,"top":4}},
  {"name":"stray","x":60,"y":0,"width":32,"height":16}]})";

class ImageTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    page = std::make_shared<engine::Texture2D>(64, 32);
    atlas = SpriteAtlas::Parse(kAtlasJson, page, "fixture");
    canvas = &MakeCanvas();
  }
  // The mesh's bounding box in the image's own space.
  static Rect Bounds(const engine::UiMesh& mesh) {
    // The limits start inside out so that the first vertex replaces all four. A mesh with no
    // vertices would leave them that way, so emptiness has to be tested with empty() and not
    // through these bounds.
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    for (const engine::UiVertex& v : mesh.vertices()) {
      min = Vector2::Min(min, v.position);
      max = Vector2::Max(max, v.position);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
  }
  // Twice the area the quads cover (degenerate quads are triangles).
  static float Area(const engine::UiMesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.vertices();
    // Four vertices make a quad, split into the triangles 0-1-2 and 0-2-3. The absolute value
    // makes the winding irrelevant, and a collapsed triangle adds zero.
    for (size_t q = 0; q + 3 < v.size(); q += 4)
      for (int t = 0; t < 2; ++t) {
        const Vector2 a = v[q].position, b = v[q + 1 + t].position, c = v[q + 2 + t].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
      }
    return area;
  }

  std::shared_ptr<engine::Texture2D> page;
  std::shared_ptr<SpriteAtlas> atlas;
  engine::Canvas* canvas = nullptr;
};

TEST_F(ImageTest, AtlasSpritesKeepTheirPixelsAndBordersAndMissingOnesArePlaceholders) {
  ASSERT_NE(nullptr, atlas);
  EXPECT_EQ(2u, atlas->size()) << "the sprite outside the page is dropped";
  EXPECT_TRUE(log.Contains("\"stray\" lies outside"));
  const auto panel = atlas->GetSprite("panel");
  EXPECT_EQ(Rect(32, 0, 32, 16), panel->rect);
  EXPECT_EQ(engine::Vector4(8, 4, 8, 4), panel->border);
  // UVs are the pixel rectangle divided by the page size: 32/64, 0/32, 32/64 and 16/32.
  EXPECT_EQ(Rect(0.5f, 0.0f, 0.5f, 0.5f), panel->uv());

  const auto missing = atlas->GetSprite("gem");
  // Asking again for the same absent name, with the result unused, is what makes the count of log
  // lines below meaningful: a second warning would raise it to 2.
  atlas->GetSprite("gem");
  EXPECT_EQ(SpriteAtlas::Placeholder(), missing);
  EXPECT_EQ(engine::Color32(255, 0, 255, 255),
            static_cast<const engine::Texture2D&>(*missing->texture).GetPixel(0, 0));
  int lines = 0;
  for (const auto& line : log.lines()) lines += line.text.find("Sprite \"gem\" is not in the atlas fixture") != std::string::npos;
  EXPECT_EQ(1, lines) << "one line per missing name";
}

TEST_F(ImageTest, TheStoreLoadsTheAtlasFromItsJsonAndPng) {
  const auto root = std::filesystem::temp_directory_path() / "ui_atlas_test";
  std::filesystem::create_directories(root / "UI/Atlas");
  std::ofstream(root / "UI/Atlas/ui_atlas.json") << kAtlasJson;
  ASSERT_TRUE(engine::WritePng((root / "UI/Atlas/ui_atlas.png").string(), 64, 32, page->pixels()));
  engine::ResourceStore store({root, root});
  // The image starts at 10 x 10, so the 32 x 32 checked below has to come from the sprite read
  // from disk. The 64 is the width of the whole page, which the sprite refers to without cutting
  // it up.
  auto& coin = MakeImage(*canvas, "Coin", {0, 0}, {10, 10});
  coin.SetSpriteName("coin");
  coin.SetNativeSize();
  EXPECT_EQ(Vector2(32, 32), coin.GetComponent<engine::RectTransform>()->sizeDelta());
  EXPECT_EQ(64, coin.sprite()->texture->width);
  std::filesystem::remove_all(root);
}

TEST_F(ImageTest, SlicedFilledAndAspectKeptImagesShapeTheirQuads) {
  Image& sliced = MakeImage(*canvas, "Sliced", {0, 0}, {100, 40});
  sliced.SetSprite(atlas->GetSprite("panel"));
  sliced.SetType(engine::ImageType::Sliced);
  Image& bar = MakeImage(*canvas, "Bar", {0, 0}, {200, 20});
  // With no sprite set, the UVs run from 0 to 1, so a quarter fill ends at u = 0.25 and at 50 of
  // the bar's 200 units.
  bar.SetType(engine::ImageType::Filled);
  bar.SetFillMethod(engine::FillMethod::Horizontal);
  bar.SetFillAmount(0.25f);
  Image& dial = MakeImage(*canvas, "Dial", {0, 0}, {100, 100});
  dial.SetType(engine::ImageType::Filled);
  dial.SetFillAmount(0.375f);
  Image& icon = MakeImage(*canvas, "Icon", {0, 0}, {100, 50});
  icon.SetSprite(atlas->GetSprite("coin"));
  icon.SetPreserveAspect(true);
  Image& empty = MakeImage(*canvas, "Empty", {0, 0}, {-10, 50});
  Frame();

  EXPECT_EQ(36u, sliced.mesh().vertices().size()) << "nine quads";
  // Vertex 4 opens the second quad, which begins where the left border ends: -50 + 8 = -42.
  EXPECT_FLOAT_EQ(-42.0f, sliced.mesh().vertices()[4].position.x) << "the left border stays 8 wide";
  EXPECT_EQ(Rect(-100, -10, 50, 20), Bounds(bar.mesh()));
  EXPECT_FLOAT_EQ(0.25f, bar.mesh().vertices()[2].uv.x);
  // 0.375 of 100 x 100 is 3750; the two factors of 2 cancel out.
  EXPECT_NEAR(0.375f * 100 * 100 * 2.0f / 2.0f, Area(dial.mesh()), 1.0f) << "three eighths of the square";
  // The coin is square, so the height of 50 limits it: 50 x 50, centred in a rectangle 100 wide.
  EXPECT_EQ(Rect(-25, -25, 50, 50), Bounds(icon.mesh()));
  EXPECT_TRUE(empty.mesh().empty()) << "a negative size lays out as nothing";

  bar.SetFillOrigin(1);
  // An amount above 1 is clamped. A full bar spans -100 to 100 from either origin, so the bounds
  // below hold with the origin moved too.
  bar.SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(1.0f, bar.fillAmount());
  Frame();
  EXPECT_EQ(Rect(-100, -10, 200, 20), Bounds(bar.mesh()));
}

TEST_F(ImageTest, ARawImageShowsItsTextureThroughItsUvRectangle) {
  auto* raw = MakeRect(*canvas, "Preview", {0, 0}, {64, 64}).gameObject().AddComponent<engine::RawImage>();
  auto target = std::make_shared<engine::RenderTexture>();
  raw->SetTexture(target);
  raw->SetUvRect({0.0f, 0.5f, 1.0f, 0.5f});
  Frame();
  ASSERT_EQ(1u, raw->mesh().runs().size());
  EXPECT_EQ(target.get(), raw->mesh().runs()[0].texture);
  // The first vertex lies on the bottom edge, so its v equals the y of the UV rectangle.
  EXPECT_FLOAT_EQ(0.5f, raw->mesh().vertices()[0].uv.y);
}

}  // namespace
