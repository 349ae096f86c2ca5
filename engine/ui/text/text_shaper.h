#pragma once
// Shaping: the plain text of a label turned into glyphs. Each paragraph (split at '\n') gets its
// bidirectional levels from FriBiDi; it is cut into runs of one level, one script and one face
// (the first face of the chain that has the character; neutral characters stay with the face
// before them), and HarfBuzz shapes each run, which joins Arabic letters and forms Devanagari
// conjuncts. Glyphs of a right-to-left run come out in visual order, as HarfBuzz gives them.
// Everything is in ems, so a text is shaped once whatever size it is drawn at.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/text/font_face.h"

struct hb_buffer_t;

namespace engine {

struct ShapedGlyph {
  const FontFace* face = nullptr;  // null: no font has the character
  uint32_t glyph = 0;              // with no face: kPlaceholderGlyph or kBlankGlyph
  uint32_t cluster = 0;            // the first code point of the characters it draws
  float advance = 0.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
};

inline constexpr uint32_t kPlaceholderGlyph = 0;
inline constexpr uint32_t kBlankGlyph = 1;

struct ShapedRun {
  uint32_t start = 0;  // code points
  uint32_t end = 0;
  uint32_t firstGlyph = 0;
  uint32_t glyphCount = 0;
  uint8_t level = 0;  // odd: right to left
};

struct ShapedParagraph {
  uint32_t start = 0;  // code points, without the '\n' that ends it
  uint32_t end = 0;
  uint32_t firstRun = 0;
  uint32_t runCount = 0;
  bool rightToLeft = false;
};

struct ShapedText {
  std::vector<ShapedGlyph> glyphs;
  std::vector<ShapedRun> runs;
  std::vector<ShapedParagraph> paragraphs;
  // Per code point: whether a cluster starts there, and its clusters' advance.
  std::vector<uint8_t> clusterStart;
  std::vector<float> clusterAdvance;
  std::vector<uint16_t> clusterGlyphs;  // glyphs per cluster, for synthetic bold's extra width
  ShapedGlyph ellipsis;  // "…" from the first face that has it
  // Line metrics of the label's font (or of the first face found).
  float ascender = 1.07f;
  float descender = 0.29f;
  float lineHeight = 1.36f;

  void Clear();

  // Reused between shapings.
  struct Scratch {
    std::u32string chars;
    std::vector<const FontFace*> faces;
    std::vector<int> scripts;
    std::vector<uint32_t> bidiTypes;
    std::vector<uint32_t> brackets;
    std::vector<int8_t> levels;
  } scratch;
};

void ShapeText(const std::u32string& text, std::span<const FontFace* const> chain, hb_buffer_t* buffer,
               ShapedText& out);

}  // namespace engine
