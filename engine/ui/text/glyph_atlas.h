#pragma once
// The glyph atlas every label shares: glyphs rasterized once per face, glyph and pixel size into
// RGBA pages (white, coverage in alpha), so labels of any colour batch on the same page. Sizes are
// quantized to keep the number of entries down; a quad scales its glyph to the exact size. A full
// page is left as it is and a new one started, so quads already built stay valid.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/render/texture2d.h"
#include "engine/ui/text/font_face.h"

namespace engine {

struct GlyphKey {
  const FontFace* face = nullptr;  // null: the placeholder box for text no font covers
  uint32_t glyph = 0;
  uint16_t pixelSize = 0;
  bool bold = false;
  bool operator==(const GlyphKey&) const = default;
};

struct AtlasGlyph {
  const Texture2D* page = nullptr;  // null for a glyph with no pixels (a space)
  Vector2 uvMin;
  Vector2 uvMax;
  // The bitmap in pixels and its place from the pen on the baseline (top is above it).
  float width = 0.0f;
  float height = 0.0f;
  float left = 0.0f;
  float top = 0.0f;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024);

  // Rasterizes on first use.
  const AtlasGlyph& Get(const GlyphKey& key);
  // The pixel size a glyph of `size` canvas units is rasterized at.
  static uint16_t QuantizeSize(float size);
  // Tells the renderer about pages that changed since the last call.
  void ApplyChanges();

  int pageSize() const { return pageSize_; }
  size_t pageCount() const { return pages_.size(); }
  const Texture2D& page(size_t index) const { return *pages_[index]; }
  size_t glyphCount() const { return glyphs_.size(); }
  // How many glyphs were rasterized, over the atlas's life.
  size_t rasterizedCount() const { return rasterized_; }

 private:
  struct KeyHash {
    size_t operator()(const GlyphKey& key) const;
  };
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  AtlasGlyph Add(const GlyphKey& key);
  // Finds room for a w x h block on the last page (starting one when full); false when it can
  // never fit a page.
  bool Reserve(int width, int height, int& x, int& y);
  void StartPage();

  int pageSize_;
  std::vector<std::unique_ptr<Texture2D>> pages_;
  std::vector<bool> pageChanged_;
  std::vector<Shelf> shelves_;  // of the last page
  int nextShelfY_ = 0;
  std::unordered_map<GlyphKey, AtlasGlyph, KeyHash> glyphs_;
  size_t rasterized_ = 0;
  GlyphBitmap scratch_;
};

}  // namespace engine
