#pragma once
// One face of a font file: the FreeType face that rasterizes its glyphs and the HarfBuzz font that
// shapes with it. Shaping runs in font units and is scaled to the label's size afterwards, so a
// text is shaped once whatever size it is drawn at.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace engine {

class ResourceStore;

// How much synthetic bold widens a glyph, in ems.
inline constexpr float kSyntheticBoldEm = 0.05f;

// A font file's bytes, a shared asset of the resource store ("Fonts/NotoSans-Regular" finds
// Fonts/NotoSans-Regular.ttf, .otf or .ttc).
struct FontFile {
  std::string path;
  std::vector<unsigned char> bytes;

  static std::shared_ptr<const FontFile> LoadResource(ResourceStore& store, const std::string& path);
};

// 8-bit coverage, top row first; left and top place it from the pen on the baseline, in pixels.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> coverage;
};

class FontFace {
 public:
  // Null when FreeType or HarfBuzz cannot read the face.
  static std::unique_ptr<FontFace> Create(FT_LibraryRec_* library, std::shared_ptr<const FontFile> file,
                                          int faceIndex);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& name() const { return name_; }
  // A bold design (not synthetic bold).
  bool bold() const { return bold_; }
  bool HasGlyph(char32_t codePoint) const;
  hb_font_t* shapingFont() const { return shapingFont_; }
  float unitsPerEm() const { return unitsPerEm_; }
  // Line metrics in ems: ascender above the baseline, descender below it (positive), and the
  // distance between baselines.
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }
  float lineHeight() const { return lineHeight_; }

  // Renders one glyph at a pixel size; bold thickens its outline. False leaves out empty.
  bool Rasterize(uint32_t glyph, int pixelSize, bool bold, GlyphBitmap& out) const;

 private:
  FontFace() = default;

  std::shared_ptr<const FontFile> file_;
  std::string name_;
  FT_FaceRec_* face_ = nullptr;
  hb_font_t* shapingFont_ = nullptr;
  float unitsPerEm_ = 1000.0f;
  float ascender_ = 1.0f;
  float descender_ = 0.3f;
  float lineHeight_ = 1.3f;
  bool bold_ = false;
};

}  // namespace engine
