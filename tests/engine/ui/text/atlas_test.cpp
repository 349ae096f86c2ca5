/*
 * Checks the glyph atlas with small 128-pixel pages. A lookup is keyed by face, glyph, size and
 * bold; a new key is rasterized into a page, a known key returns its stored place. Drawn pixels
 * wait until ApplyChanges, which raises the version of a changed page, so the order of Get,
 * version and ApplyChanges matters in the first test. The label test reads the atlas owned by the
 * font library instead of a local one.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/text/text_fixture.h"

namespace {

class SmallAtlas : public test::TextTest {
 protected:
  SmallAtlas() : TextTest(128) {}
};

TEST_F(SmallAtlas, GrowsByPagesAndRasterizesEachGlyphOnce) {
  const engine::FontFace* face = engine::FontLibrary::Instance().Face(engine::fonts::kDefault);
  ASSERT_NE(face, nullptr);
  engine::GlyphAtlas atlas(128);
  // Entries are copied here, so the later comparison does not depend on where the atlas keeps its
  // own.
  std::vector<engine::AtlasGlyph> first;
  for (uint32_t glyph = 36; glyph < 36 + 60; ++glyph) first.push_back(atlas.Get({face, glyph, 24, false}));
  EXPECT_GE(atlas.pageCount(), 2u) << "60 glyphs of 24 px do not fit one 128 px page";
  EXPECT_EQ(atlas.rasterizedCount(), 60u);
  const uint32_t version = atlas.page(0).version();
  atlas.ApplyChanges();
  EXPECT_GT(atlas.page(0).version(), version) << "changed pages are applied for the renderer";
  for (uint32_t glyph = 36; glyph < 36 + 60; ++glyph) {
    const engine::AtlasGlyph& again = atlas.Get({face, glyph, 24, false});
    EXPECT_EQ(again.page, first[glyph - 36].page);
    EXPECT_EQ(again.uvMin.x, first[glyph - 36].uvMin.x);
    EXPECT_EQ(again.uvMin.y, first[glyph - 36].uvMin.y);
  }
  EXPECT_EQ(atlas.rasterizedCount(), 60u);
  const uint32_t applied = atlas.page(0).version();
  atlas.ApplyChanges();
  EXPECT_EQ(atlas.page(0).version(), applied) << "nothing new, nothing uploaded";
  // Another size or bold is another entry.
  atlas.Get({face, 36, 25, false});
  atlas.Get({face, 36, 24, true});
  EXPECT_EQ(atlas.rasterizedCount(), 62u);
  // The coverage is in alpha over white.
  const engine::AtlasGlyph& o = atlas.Get({face, 82, 24, false});  // a letter with ink in its middle
  // Glyph 82 lies in the range 36 to 95 requested above, so its pixels are already in a page.
  ASSERT_NE(o.page, nullptr);
  int inked = 0;
  // Texture coordinates run from 0 to 1; times the page size they give pixels. The factor 128 must
  // match the size given to the constructor.
  for (int y = static_cast<int>(o.uvMin.y * 128); y < static_cast<int>(o.uvMax.y * 128); ++y)
    for (int x = static_cast<int>(o.uvMin.x * 128); x < static_cast<int>(o.uvMax.x * 128); ++x) {
      const engine::Color32 pixel = o.page->GetPixel(x, y);
      EXPECT_EQ(pixel.r, 255);
      inked += pixel.a > 128 ? 1 : 0;
    }
  EXPECT_GT(inked, 10);
}

TEST_F(SmallAtlas, LabelsShareTheAtlas) {
  // The reset comes before the atlas reference is taken, since the atlas belongs to the library
  // instance.
  engine::FontLibrary::Reset(128);
  engine::GlyphAtlas& atlas = engine::FontLibrary::Instance().atlas();
  engine::UiMesh first;
  Label("shared glyphs")->PopulateMesh(first);
  const size_t rasterized = atlas.rasterizedCount();
  EXPECT_GT(rasterized, 0u);
  engine::UiMesh second;
  Label("glyphs shared")->PopulateMesh(second);
  EXPECT_EQ(atlas.rasterizedCount(), rasterized) << "the same letters at the same size are reused";
  ASSERT_FALSE(second.runs().empty());
  EXPECT_EQ(second.runs()[0].texture, first.runs()[0].texture);
}

// Rounding goes up as well as down (37 gives 38, 101 gives 100), and the range is bounded: 1000
// gives 256 and 0 gives 4.
TEST(GlyphAtlasSizes, QuantizedToFewerSteps) {
  EXPECT_EQ(engine::GlyphAtlas::QuantizeSize(12.4f), 12);
  EXPECT_EQ(engine::GlyphAtlas::QuantizeSize(37.0f), 38);
  EXPECT_EQ(engine::GlyphAtlas::QuantizeSize(101.0f), 100);
  EXPECT_EQ(engine::GlyphAtlas::QuantizeSize(1000.0f), 256);
  EXPECT_EQ(engine::GlyphAtlas::QuantizeSize(0.0f), 4);
}

}  // namespace
