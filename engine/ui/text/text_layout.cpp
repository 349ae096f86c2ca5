/*
 * Turns shaped glyphs into positioned ones in a fixed series of passes run by LineBuilder. Each
 * paragraph is broken into lines, the lines are measured and stacked downwards from zero, then
 * shortened or dropped if the overflow mode asks for it. Only then are glyphs written in visual
 * order, relative to their own line, and finally moved into the rectangle. Every pass reads what
 * the one before left in the output layout, so the order cannot change. The best-fit search
 * repeats the whole process at different sizes and reads only whether the text fitted.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <limits>

namespace engine {

// Leaves the scratch vectors alone: a LineBuilder holds references to them while it clears the
// layout.
void TextLayout::Clear() {
  glyphs.clear();
  lines.clear();
  width = 0.0f;
  height = 0.0f;
  fits = true;
  fontSize = 0.0f;
}

namespace {

// Slack for rounding in sums of advances, so that a line measured at 100.005 still fits a width of
// 100.
constexpr float kEpsilon = 0.01f;
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// The no-break space 0x00A0 is absent, so no line breaks at it and it keeps its width at a line's
// end.
bool IsBreakSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == 0x3000; }

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation and small kana stay with the character before them.
bool NoBreakBefore(char32_t c) {
  static constexpr char32_t kList[] = {')', ']', '}', '!', '?', ',', '.', ':', ';', 0x3001, 0x3002, 0xFF0C, 0xFF0E,
                                       0xFF1A, 0xFF1B, 0xFF01, 0xFF1F, 0xFF09, 0x300D, 0x300F, 0x3011, 0x3009,
                                       0x300B, 0x30FC, 0x3005, 0x3063, 0x30C3, 0x3083, 0x3085, 0x3087, 0x2026};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

// Opening brackets stay with the character after them.
bool NoBreakAfter(char32_t c) {
  static constexpr char32_t kList[] = {'(', '[', '{', 0xFF08, 0x300C, 0x300E, 0x3010, 0x3008, 0x300A};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

class LineBuilder {
 public:
  LineBuilder(const StyledText& styled, const ShapedText& shaped, const TextLayoutSettings& settings, TextLayout& out)
      : styled_(styled),
        shaped_(shaped),
        settings_(settings),
        out_(out),
        order_(out.scratch.runOrder),
        ellipsisLines_(out.scratch.ellipsisLines) {
    // Emit clears the run order for each line, but ellipsis marks gather over the whole layout and
    // have to be emptied here.
    ellipsisLines_.clear();
  }

  void Run() {
    out_.Clear();
    out_.fontSize = settings_.fontSize;
    // Written as a negated test so that a NaN size also counts as no area. Empty text still fits
    // such a rectangle.
    if (!(settings_.rect.width > 0.0f && settings_.rect.height > 0.0f)) {
      out_.fits = styled_.text.empty();
      return;
    }
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    const bool ellipsis = settings_.overflow == TextOverflow::Ellipsis;
    // Without wrapping, Break gets no limit and the paragraph stays one line; Ellipsis mode still
    // needs the real width so that Cut can shorten that line.
    const float maxWidth = settings_.wrapping || ellipsis ? settings_.rect.width : kUnbounded;
    for (uint32_t p = 0; p < shaped_.paragraphs.size(); ++p) Break(p, settings_.wrapping ? maxWidth : kUnbounded);
    Stack();
    if (settings_.overflow != TextOverflow::Overflow) Cut(ellipsis, maxWidth);
    for (TextLine& line : out_.lines) Emit(line);
    Align();
  }

 private:
  float SizeAt(uint32_t i) const { return styled_.styles[styled_.styleOf[i]].SizeFor(settings_.fontSize); }
  // Must add up to the advances Emit gives the same glyphs, or lines would be broken at one width
  // and drawn at another. Synthetic bold widens each glyph, so a bold cluster of two glyphs gets
  // the extra twice.
  float ClusterWidth(uint32_t i) const {
    const TextStyle& style = styled_.styles[styled_.styleOf[i]];
    const float size = style.SizeFor(settings_.fontSize);
    return shaped_.clusterAdvance[i] * size + (style.bold ? kSyntheticBoldEm * size * shaped_.clusterGlyphs[i] : 0.0f);
  }
  // Leaves out the synthetic bold extra, as Emit does when it places the ellipsis.
  float EllipsisWidth(uint32_t at) const {
    return styled_.text.empty() ? 0.0f : shaped_.ellipsis.advance * SizeAt(std::min<uint32_t>(at, styled_.text.size() - 1));
  }
  char32_t CharAt(uint32_t i) const { return styled_.text[i]; }
  // The end of the line's drawn part: trailing spaces are left out.
  uint32_t VisibleEnd(uint32_t start, uint32_t end) const {
    while (end > start && IsBreakSpace(CharAt(end - 1))) --end;
    return end;
  }
  // Code points inside a cluster are skipped, since the cluster's first one carries the whole
  // advance.
  float Width(uint32_t start, uint32_t end) const {
    float width = 0.0f;
    for (uint32_t i = start; i < VisibleEnd(start, end); ++i)
      if (shaped_.clusterStart[i]) width += ClusterWidth(i);
    return width;
  }
  // No break is allowed before a space, so spaces stay at the end of the line they follow: "a  b"
  // can break only before the b. Without spaces, one CJK neighbour is enough unless the
  // punctuation rules forbid it.
  bool BreakBetween(uint32_t i, uint32_t next) const {
    const char32_t c = CharAt(i);
    const char32_t n = CharAt(next);
    if (IsBreakSpace(n)) return false;
    if (IsBreakSpace(c)) return true;
    return (IsCjk(c) || IsCjk(n)) && !NoBreakAfter(c) && !NoBreakBefore(n);
  }

  void AddLine(uint32_t paragraph, uint32_t start, uint32_t end) {
    TextLine line;
    line.start = start;
    line.end = end;
    line.paragraph = paragraph;
    out_.lines.push_back(line);
  }

  // Fills lines greedily and goes back to the last allowed break on overflow. With a limit of 50
  // and 10 per character, "aaa bbb" overflows at the second b (50 + 10); the line ends before the
  // first b, whose 10 is carried over to the next line.
  void Break(uint32_t p, float maxWidth) {
    const ShapedParagraph& paragraph = shaped_.paragraphs[p];
    uint32_t lineStart = paragraph.start;
    uint32_t lastBreak = kNone;  // a break is allowed before this code point
    float width = 0.0f;
    for (uint32_t i = paragraph.start; i < paragraph.end; ++i) {
      if (!shaped_.clusterStart[i]) continue;
      const float advance = ClusterWidth(i);
      // Spaces never start a new line; they hang past the edge and are not measured. Requiring i >
      // lineStart gives each line at least one cluster, even one wider than the limit, so no empty
      // line is produced by wrapping.
      if (i > lineStart && !IsBreakSpace(CharAt(i)) && width + advance > maxWidth + kEpsilon) {
        uint32_t breakAt = lastBreak != kNone && lastBreak > lineStart ? lastBreak : i;
        // If the break falls at i because a break is allowed there, nothing was split. Otherwise
        // the text counts as not fitting, which makes the best-fit search try smaller sizes before
        // it splits words.
        if (breakAt == i && lastBreak != i) out_.fits = false;  // a word cut between its characters
        AddLine(p, lineStart, breakAt);
        lineStart = breakAt;
        lastBreak = kNone;
        width = 0.0f;
        // The clusters between the break and i now belong to the new line, so their width is
        // counted again.
        for (uint32_t k = lineStart; k < i; ++k)
          if (shaped_.clusterStart[k]) width += ClusterWidth(k);
      }
      width += advance;
      uint32_t next = i + 1;
      while (next < paragraph.end && !shaped_.clusterStart[next]) ++next;
      // Breaks are considered only between clusters, so a ligature or a letter with its marks is
      // not torn apart.
      if (next < paragraph.end && BreakBetween(i, next)) lastBreak = next;
    }
    // Added even when the paragraph is empty, so a blank line takes up height.
    AddLine(p, lineStart, paragraph.end);
  }

  // The largest style on the line sets its height. An empty line has no characters and borrows a
  // size: for "a\n" the second line starts at 2, is clamped to 1 and takes the size of the line
  // break itself.
  float LineSize(const TextLine& line) const {
    if (styled_.text.empty()) return styled_.styles[0].SizeFor(settings_.fontSize);
    float size = 0.0f;
    for (uint32_t i = line.start; i < line.end; ++i) size = std::max(size, SizeAt(i));
    return line.start == line.end ? SizeAt(std::min<uint32_t>(line.start, styled_.text.size() - 1)) : size;
  }

  // Lines from the top down, measured, before alignment.
  void Stack() {
    // The y axis points up, so lines run into negative values. At size 36 with line height 1.36
    // and spacing 1, the first line ends at -48.96 and the second starts there.
    float top = 0.0f;
    for (TextLine& line : out_.lines) {
      const float size = LineSize(line);
      line.width = Width(line.start, line.end);
      line.top = top;
      line.baseline = top - size * shaped_.ascender;
      line.bottom = top - size * shaped_.lineHeight * settings_.lineSpacing;
      top = line.bottom;
      out_.width = std::max(out_.width, line.width);
    }
    out_.height = -top;
    // Judged on all lines before Cut removes some, so truncated text still reports that it did not
    // fit.
    if (out_.width > settings_.rect.width + kEpsilon || out_.height > settings_.rect.height + kEpsilon) out_.fits = false;
  }

  void Cut(bool ellipsis, float maxWidth) {
    // Counts the leading lines whose bottom is inside the rectangle. This may be none, and then
    // nothing is drawn, not even an ellipsis.
    size_t visible = 0;
    while (visible < out_.lines.size() && -out_.lines[visible].bottom <= settings_.rect.height + kEpsilon) ++visible;
    const bool cut = visible < out_.lines.size();
    out_.lines.resize(visible);
    if (!ellipsis) return;
    for (size_t k = 0; k < out_.lines.size(); ++k) {
      TextLine& line = out_.lines[k];
      // The last line kept gets an ellipsis if lines below it were dropped; any other line gets
      // one only if it is too wide, as happens without wrapping.
      if (!(cut && k + 1 == out_.lines.size()) && line.width <= maxWidth + kEpsilon) continue;
      // With a width of 100 and an ellipsis of 10, clusters are removed until the text takes at
      // most 90. In a very narrow rectangle the line can end up empty, with the ellipsis alone.
      const float room = maxWidth - EllipsisWidth(line.end > 0 ? line.end - 1 : 0);
      while (line.end > line.start && Width(line.start, line.end) > room + kEpsilon) {
        --line.end;
        while (line.end > line.start && !shaped_.clusterStart[line.end]) --line.end;
      }
      // Spaces now at the end go too, so the ellipsis follows the last visible character directly.
      line.end = VisibleEnd(line.start, line.end);
      line.width = Width(line.start, line.end);
      ellipsisLines_.push_back(k);
    }
  }

  void Emit(TextLine& line) {
    const ShapedParagraph& paragraph = shaped_.paragraphs[line.paragraph];
    // The line's index comes from its address, so the argument has to be an element of the output
    // lines and not a copy.
    const bool ellipsis = !styled_.text.empty() && std::find(ellipsisLines_.begin(), ellipsisLines_.end(), &line - out_.lines.data()) !=
                          ellipsisLines_.end();
    const uint32_t end = VisibleEnd(line.start, line.end);
    line.firstGlyph = static_cast<uint32_t>(out_.glyphs.size());
    // The runs the line crosses, in visual order: each range of levels at or above n is reversed,
    // from the highest level down to the lowest odd one.
    order_.clear();
    uint8_t highest = 0;
    // Starts above any level, so a line with no right-to-left run skips the reordering.
    uint8_t lowestOdd = 255;
    for (uint32_t r = paragraph.firstRun; r < paragraph.firstRun + paragraph.runCount; ++r) {
      const ShapedRun& run = shaped_.runs[r];
      if (run.end <= line.start || run.start >= end) continue;
      order_.push_back(r);
      highest = std::max(highest, run.level);
      if (run.level & 1) lowestOdd = std::min(lowestOdd, run.level);
    }
    // For runs A, B, C at levels 1, 2, 1, level 2 reverses B alone and level 1 reverses all three,
    // giving C, B, A from left to right.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
      for (size_t i = 0; i < order_.size();) {
        if (shaped_.runs[order_[i]].level < level) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < order_.size() && shaped_.runs[order_[j]].level >= level) ++j;
        std::reverse(order_.begin() + static_cast<ptrdiff_t>(i), order_.begin() + static_cast<ptrdiff_t>(j));
        i = j;
      }
    }
    const auto lineIndex = static_cast<uint16_t>(&line - out_.lines.data());
    float pen = 0.0f;
    auto addEllipsis = [&] {
      // The ellipsis takes the style of the last code point still on the line, or of the one
      // before the line if it was cut down to nothing.
      const uint32_t at = line.end > 0 ? std::min<uint32_t>(line.end, static_cast<uint32_t>(styled_.text.size())) - 1 : 0;
      const float size = SizeAt(at);
      out_.glyphs.push_back({shaped_.ellipsis.face, shaped_.ellipsis.glyph, at, styled_.styleOf[at], lineIndex, pen, 0.0f,
                             size, shaped_.ellipsis.advance * size});
      pen += shaped_.ellipsis.advance * size;
    };
    // A right-to-left line ends at its left edge, so there the ellipsis comes before all the
    // glyphs.
    if (ellipsis && paragraph.rightToLeft) addEllipsis();
    for (uint32_t r : order_) {
      const ShapedRun& run = shaped_.runs[r];
      for (uint32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
        const ShapedGlyph& shapedGlyph = shaped_.glyphs[g];
        // A run can span several lines, and each takes only its own clusters. The glyphs are
        // already in visual order, so a filtered part of a right-to-left run stays in order.
        if (shapedGlyph.cluster < line.start || shapedGlyph.cluster >= end) continue;
        const uint16_t styleIndex = styled_.styleOf[shapedGlyph.cluster];
        const TextStyle& style = styled_.styles[styleIndex];
        const float size = style.SizeFor(settings_.fontSize);
        const float advance = shapedGlyph.advance * size + (style.bold ? kSyntheticBoldEm * size : 0.0f);
        out_.glyphs.push_back({shapedGlyph.face, shapedGlyph.glyph, shapedGlyph.cluster, styleIndex, lineIndex,
                               pen + shapedGlyph.offsetX * size, shapedGlyph.offsetY * size, size, advance});
        pen += advance;
      }
    }
    if (ellipsis && !paragraph.rightToLeft) addEllipsis();
    // Replaces the measured width with the drawn one, ellipsis included, which Align needs to
    // place the line.
    line.width = pen;
    line.glyphCount = static_cast<uint32_t>(out_.glyphs.size()) - line.firstGlyph;
  }

  // Left and right are the paragraph's start and end: a right-to-left paragraph starts at the
  // right. A paragraph with no strong character (a number alone) reads left to right.
  void Align() {
    // Relies on the enumerators being listed row by row, three to a row: Center is 4, so column 1
    // and row 1.
    const int authoredColumn = static_cast<int>(settings_.alignment) % 3;
    const int row = static_cast<int>(settings_.alignment) / 3;
    const Rect& rect = settings_.rect;
    // The height of the lines kept, not of the whole text, so truncated text is centred by what is
    // shown.
    const float block = out_.lines.empty() ? 0.0f : -out_.lines.back().bottom;
    // With the rectangle from 0 to 100 and a block of 40, the first line's top is at 100, 70 or 40
    // for the three rows.
    const float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + block * 0.5f : rect.yMin() + block;
    for (TextLine& line : out_.lines) {
      const int column = shaped_.paragraphs[line.paragraph].rightToLeft ? 2 - authoredColumn : authoredColumn;
      line.left = rect.xMin() + (column == 0 ? 0.0f : column == 1 ? (rect.width - line.width) * 0.5f : rect.width - line.width);
      line.top += top;
      line.baseline += top;
      line.bottom += top;
      for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
        // Until here x and y are relative to the line's left edge and baseline, so this pass may
        // run only once per layout.
        out_.glyphs[g].x += line.left;
        out_.glyphs[g].y += line.baseline;
      }
    }
  }

  const StyledText& styled_;
  const ShapedText& shaped_;
  const TextLayoutSettings& settings_;
  TextLayout& out_;
  std::vector<uint32_t>& order_;
  std::vector<size_t>& ellipsisLines_;
};

}  // namespace

void LayOutText(const StyledText& styled, const ShapedText& shaped, const TextLayoutSettings& settings,
                TextLayout& out) {
  LineBuilder(styled, shaped, settings, out).Run();
}

// A binary search that relies on smaller sizes fitting whenever a larger one does. From 10 to 40
// it tries 40 and then halves the interval six times, until it is under 0.5. The scratch layout
// holds the last size tried, which need not be the one returned.
float BestFitSize(const StyledText& styled, const ShapedText& shaped, TextLayoutSettings settings, float minSize,
                  float maxSize, TextLayout& scratch) {
  // The fit is decided before any cutting, so Overflow mode only saves work here; the settings are
  // a copy and the caller's mode stays as it was.
  settings.overflow = TextOverflow::Overflow;
  float low = std::min(minSize, maxSize);
  float high = std::max(minSize, maxSize);
  settings.fontSize = high;
  LayOutText(styled, shaped, settings, scratch);
  if (scratch.fits) return high;
  while (high - low > 0.5f) {
    settings.fontSize = (low + high) * 0.5f;
    LayOutText(styled, shaped, settings, scratch);
    (scratch.fits ? low : high) = settings.fontSize;
  }
  return low;
}

}  // namespace engine
