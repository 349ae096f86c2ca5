/*
 * Packs glyph bitmaps into shared texture pages and remembers where each one went. Get answers
 * from the map or calls Add, which rasterizes into scratch_, asks Reserve for a place and copies
 * the pixels in. Reserve fills the last page in horizontal shelves and starts another page when no
 * shelf fits. Pages are held by pointer and not removed while the atlas lives, so the page
 * pointers in AtlasGlyph stay valid. Changed pages are only flagged, and reach the renderer when
 * ApplyChanges is called.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kPadding = 1;  // transparent border, so bilinear sampling never reaches a neighbour

// A hollow box of about a letter's size: visible where no font has the character.
void DrawPlaceholder(int pixelSize, GlyphBitmap& out) {
  // At 32 pixels the box is 16 wide and 22 high, starts 2 from the pen and has a border of 2. The
  // minimums keep it hollow at tiny sizes.
  out.width = std::max(3, static_cast<int>(std::lround(pixelSize * 0.5f)));
  out.height = std::max(3, static_cast<int>(std::lround(pixelSize * 0.7f)));
  out.left = std::max(1, static_cast<int>(std::lround(pixelSize * 0.05f)));
  out.top = out.height;
  const int border = std::max(1, pixelSize / 14);
  out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      if (x < border || y < border || x >= out.width - border || y >= out.height - border)
        out.coverage[static_cast<size_t>(y) * out.width + x] = 255;
}

}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const GlyphKey& key) const {
  size_t hash = std::hash<const void*>()(key.face);
  hash = hash * 31 + key.glyph;
  hash = hash * 31 + key.pixelSize;
  return hash * 2 + (key.bold ? 1 : 0);
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(16, pageSize)) {}

uint16_t GlyphAtlas::QuantizeSize(float size) {
  const float clamped = std::clamp(size, 4.0f, 256.0f);
  // Steps grow with the size: 33 rounds to 34 in steps of 2, and 50 to 52 in steps of 4.
  const float step = clamped <= 20.0f ? 1.0f : clamped <= 48.0f ? 2.0f : 4.0f;
  return static_cast<uint16_t>(std::lround(clamped / step) * step);
}

const AtlasGlyph& GlyphAtlas::Get(const GlyphKey& key) {
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  // Glyphs that failed or have no pixels are stored too, so they are not tried again. References
  // into an unordered_map survive later insertions, so the result stays usable while more glyphs
  // are added.
  return glyphs_.emplace(key, Add(key)).first->second;
}

AtlasGlyph GlyphAtlas::Add(const GlyphKey& key) {
  ++rasterized_;
  if (key.face != nullptr) {
    if (!key.face->Rasterize(key.glyph, key.pixelSize, key.bold, scratch_)) return {};
  } else {
    DrawPlaceholder(key.pixelSize, scratch_);
  }
  AtlasGlyph glyph;
  glyph.width = static_cast<float>(scratch_.width);
  glyph.height = static_cast<float>(scratch_.height);
  glyph.left = static_cast<float>(scratch_.left);
  glyph.top = static_cast<float>(scratch_.top);
  int x = 0;
  int y = 0;
  // An empty bitmap, or one too large for a page, keeps its metrics but has a null page.
  if (scratch_.width == 0 || scratch_.height == 0 ||
      !Reserve(scratch_.width + 2 * kPadding, scratch_.height + 2 * kPadding, x, y))
    return glyph;
  x += kPadding;
  y += kPadding;
  // Reserve places blocks on the last page only, so back() is the page x and y refer to.
  Texture2D& page = *pages_.back();
  // Bitmap rows run top down, texture rows bottom up.
  for (int row = 0; row < scratch_.height; ++row)
    for (int column = 0; column < scratch_.width; ++column) {
      const uint8_t coverage = scratch_.coverage[static_cast<size_t>(row) * scratch_.width + column];
      // Zero coverage is skipped because StartPage already filled the page with transparent white.
      if (coverage != 0) page.SetPixel(x + column, y + scratch_.height - 1 - row, {255, 255, 255, coverage});
    }
  pageChanged_.back() = true;
  const float size = static_cast<float>(pageSize_);
  glyph.page = &page;
  // The padding is left out of the UVs, so the quad covers just the bitmap.
  glyph.uvMin = {x / size, y / size};
  glyph.uvMax = {(x + scratch_.width) / size, (y + scratch_.height) / size};
  return glyph;
}

bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
  // Both sizes include the padding. Checking first avoids starting a page for a block that could
  // not fit there either.
  if (width > pageSize_ || height > pageSize_) return false;
  if (pages_.empty()) StartPage();
  // The first shelf tall enough but not much taller, with room left.
  for (Shelf& shelf : shelves_) {
    // The height limit stops small glyphs from wasting tall shelves: a block 20 high accepts
    // shelves from 20 to 32.
    if (shelf.height >= height && shelf.height <= height + height / 2 + 2 && shelf.x + width <= pageSize_) {
      x = shelf.x;
      y = shelf.y;
      shelf.x += width;
      return true;
    }
  }
  if (nextShelfY_ + height > pageSize_) StartPage();
  // The new shelf starts with x at width, since this block takes its first place.
  shelves_.push_back({nextShelfY_, height, width});
  nextShelfY_ += height;
  x = 0;
  y = shelves_.back().y;
  return true;
}

void GlyphAtlas::StartPage() {
  auto page = std::make_unique<Texture2D>(pageSize_, pageSize_);
  page->name = "GlyphAtlas" + std::to_string(pages_.size());
  page->wrapMode = TextureWrapMode::Clamp;
  page->filterMode = FilterMode::Bilinear;
  page->mipmaps = false;
  // Transparent white, so bilinear edges fade in alpha only.
  page->SetPixels32(std::vector<Color32>(static_cast<size_t>(pageSize_) * pageSize_, Color32{255, 255, 255, 0}));
  pages_.push_back(std::move(page));
  // Flagged from the start, in step with pages_, so the blank page is applied as well.
  pageChanged_.push_back(true);
  // Shelves describe the last page only; room left on the earlier page is given up.
  shelves_.clear();
  nextShelfY_ = 0;
}

void GlyphAtlas::ApplyChanges() {
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pageChanged_[i]) {
      pages_[i]->Apply();
      pageChanged_[i] = false;
    }
}

}  // namespace engine
