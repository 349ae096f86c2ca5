#pragma once
// Layout: shaped glyphs placed into a rectangle. Lines break at spaces and between CJK characters
// (a word longer than the line breaks between its characters), each line is put in visual order
// by its runs' levels, aligned, and cut to the rectangle as the overflow mode says. Only this step
// runs again when the size, the rectangle or the alignment change; shaping does not.
#include <cstdint>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_shaper.h"

namespace engine {

// Left and right mean the start and the end of each paragraph: a right-to-left paragraph
// aligned Left lies flush right. Centred stays centred.
enum class TextAlignment {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
};

enum class TextOverflow {
  Overflow,  // every line is laid out, beyond the rectangle if need be
  Truncate,  // lines that do not fit the rectangle's height are left out
  Ellipsis,  // as Truncate, and the last line shown ends in "…" when text was left out
};

struct TextLayoutSettings {
  Rect rect;
  float fontSize = 36.0f;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wrapping = true;
  TextOverflow overflow = TextOverflow::Overflow;
  float lineSpacing = 1.0f;  // times the font's line height
};

struct LaidGlyph {
  const FontFace* face = nullptr;
  uint32_t glyph = 0;
  uint32_t cluster = 0;  // code point in the styled text; the ellipsis has its line's last
  uint16_t style = 0;
  uint16_t line = 0;
  float x = 0.0f;  // pen on the baseline
  float y = 0.0f;
  float size = 0.0f;
  float advance = 0.0f;
};

struct TextLine {
  uint32_t start = 0;  // code points
  uint32_t end = 0;
  uint32_t paragraph = 0;
  uint32_t firstGlyph = 0;
  uint32_t glyphCount = 0;
  float top = 0.0f;
  float baseline = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;
  float width = 0.0f;
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  std::vector<TextLine> lines;
  float width = 0.0f;   // the widest line
  float height = 0.0f;  // all lines, before any is left out
  bool fits = true;     // every line within the rectangle's width and height
  float fontSize = 0.0f;

  void Clear();

  // Reused between layouts.
  struct Scratch {
    std::vector<uint32_t> runOrder;
    std::vector<size_t> ellipsisLines;
  } scratch;
};

// A rectangle with no area (zero or negative width or height) lays out nothing.
void LayOutText(const StyledText& styled, const ShapedText& shaped, const TextLayoutSettings& settings,
                TextLayout& out);
// The largest size between min and max (within 0.5) at which the text fits the rectangle; min
// when none does.
float BestFitSize(const StyledText& styled, const ShapedText& shaped, TextLayoutSettings settings, float minSize,
                  float maxSize, TextLayout& scratch);

}  // namespace engine
