/*
 * Turns a text into glyphs measured in ems, one paragraph at a time. For each paragraph three
 * steps fill per-character arrays in the scratch space: bidirectional levels, scripts and faces.
 * The paragraph is then cut wherever any of the three changes, and each piece is shaped and its
 * glyphs appended. A last pass over all the glyphs sums their advances per cluster, which is what
 * line breaking reads. Positions count code points in the whole text, except the levels, which
 * count from the paragraph's start.
 */
#include "engine/ui/text/text_shaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

namespace engine {

void ShapedText::Clear() {
  glyphs.clear();
  runs.clear();
  paragraphs.clear();
  clusterStart.clear();
  clusterAdvance.clear();
  clusterGlyphs.clear();
  ellipsis = {};
  ascender = 1.07f;
  descender = 0.29f;
  lineHeight = 1.36f;
}

namespace {

// The scratch vectors use plain integers and are cast to FriBiDi's types, which only works while
// the element sizes match.
static_assert(sizeof(FriBidiCharType) == sizeof(uint32_t) && sizeof(FriBidiBracketType) == sizeof(uint32_t) &&
              sizeof(FriBidiLevel) == sizeof(int8_t) && sizeof(FriBidiChar) == sizeof(char32_t));

bool IsWeakScript(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Joiners, direction marks and variation selectors: a font without a glyph for them must neither
// split a run nor show a placeholder.
bool IsDefaultIgnorable(char32_t c) {
  return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E);
}

bool IsBlank(char32_t c) { return c == ' ' || c == 0x3000 || c == 0x00A0; }

// Writes one level per character, indexed from the paragraph's start and not from the text's.
void Levels(ShapedText::Scratch& s, uint32_t start, uint32_t length, bool& rightToLeft) {
  s.bidiTypes.resize(length);
  s.brackets.resize(length);
  s.levels.assign(length, 0);
  rightToLeft = false;
  if (length == 0) return;
  const auto* chars = reinterpret_cast<const FriBidiChar*>(s.chars.data() + start);
  auto* types = reinterpret_cast<FriBidiCharType*>(s.bidiTypes.data());
  auto* brackets = reinterpret_cast<FriBidiBracketType*>(s.brackets.data());
  fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(length), types);
  fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(length), types, brackets);
  // Lets FriBiDi take the direction from the first strong character; the call below writes the
  // resolved direction back into this variable.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types, brackets, static_cast<FriBidiStrIndex>(length), &direction,
                                          reinterpret_cast<FriBidiLevel*>(s.levels.data())) == 0) {
    // If FriBiDi fails, the paragraph is treated as plain left to right.
    std::fill(s.levels.begin(), s.levels.end(), 0);
    return;
  }
  rightToLeft = FRIBIDI_IS_RTL(direction);
}

// Neutral characters take the script around them, so they shape with their neighbours.
void Scripts(ShapedText::Scratch& s, uint32_t start, uint32_t end) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  hb_script_t last = HB_SCRIPT_COMMON;
  // Characters before the first one with a real script have nothing to inherit and are filled in
  // afterwards: in "(abc" the bracket first gets Common, then Latin from index 1. A paragraph with
  // no such character stays Common.
  uint32_t firstResolved = end;
  for (uint32_t i = start; i < end; ++i) {
    const hb_script_t script = hb_unicode_script(unicode, s.chars[i]);
    if (!IsWeakScript(script)) {
      if (firstResolved == end) firstResolved = i;
      last = script;
    }
    s.scripts[i] = last;
  }
  for (uint32_t i = start; i < firstResolved && firstResolved < end; ++i) s.scripts[i] = s.scripts[firstResolved];
}

void Faces(ShapedText::Scratch& s, uint32_t start, uint32_t end, std::span<const FontFace* const> chain) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  const FontFace* previous = nullptr;
  for (uint32_t i = start; i < end; ++i) {
    const char32_t c = s.chars[i];
    const FontFace* face = nullptr;
    const bool weak = IsWeakScript(hb_unicode_script(unicode, c));
    // Staying with the previous face keeps spaces and punctuation from cutting a word's run, even
    // if an earlier font in the chain has them too. Characters with a script of their own search
    // the chain from its start.
    if (weak && previous != nullptr && (previous->HasGlyph(c) || IsDefaultIgnorable(c))) {
      face = previous;
    } else {
      for (const FontFace* candidate : chain)
        if (candidate->HasGlyph(c)) {
          face = candidate;
          break;
        }
      // With no glyph anywhere, an ignorable character joins a neighbouring face or the first font
      // instead of becoming a placeholder.
      if (face == nullptr && IsDefaultIgnorable(c)) face = previous != nullptr ? previous : chain.empty() ? nullptr : chain[0];
    }
    s.faces[i] = face;
    previous = face;
  }
}

// Appends one run's glyphs from left to right as drawn. The caller must have cut the run so that
// its first character's face and script hold for all of it.
void ShapeRun(const ShapedText::Scratch& s, const ShapedRun& run, hb_buffer_t* buffer, ShapedText& out) {
  const FontFace* face = s.faces[run.start];
  const bool rightToLeft = (run.level & 1) != 0;
  if (face == nullptr) {
    for (uint32_t k = 0; k < run.end - run.start; ++k) {
      // Without HarfBuzz the order is made by hand: a right-to-left run is walked from its end, as
      // HarfBuzz would return it.
      const uint32_t i = rightToLeft ? run.end - 1 - k : run.start + k;
      const bool blank = IsBlank(s.chars[i]);
      out.glyphs.push_back({nullptr, blank ? kBlankGlyph : kPlaceholderGlyph, i, blank ? 0.25f : 0.6f, 0, 0});
    }
    return;
  }
  hb_buffer_clear_contents(buffer);
  // HarfBuzz gets the whole text with the run as a window into it. It can see the letters next to
  // the run, and the cluster values come back as positions in the whole text.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(s.chars.data()), static_cast<int>(s.chars.size()),
                      run.start, static_cast<int>(run.end - run.start));
  // Clearing the buffer also resets its direction, script and language, so they are set for each
  // run.
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, static_cast<hb_script_t>(s.scripts[run.start]));
  hb_buffer_set_language(buffer, hb_language_get_default());
  hb_shape(face->shapingFont(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // Converts font units to ems: 600 units in a font of 1000 units per em become 0.6.
  const float scale = 1.0f / face->unitsPerEm();
  for (unsigned k = 0; k < count; ++k)
    out.glyphs.push_back({face, infos[k].codepoint, infos[k].cluster, positions[k].x_advance * scale,
                          positions[k].x_offset * scale, positions[k].y_offset * scale});
}

// Looked up once per text and not shaped. Its cluster of 0 means nothing, as layout gives each
// ellipsis a position of its own.
void ShapeEllipsis(std::span<const FontFace* const> chain, ShapedText& out) {
  for (const FontFace* face : chain) {
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(face->shapingFont(), 0x2026, &glyph)) {
      out.ellipsis = {face, glyph, 0, hb_font_get_glyph_h_advance(face->shapingFont(), glyph) / face->unitsPerEm(), 0, 0};
      return;
    }
  }
  out.ellipsis = {nullptr, kPlaceholderGlyph, 0, 0.6f, 0, 0};
}

}  // namespace

void ShapeText(const std::u32string& text, std::span<const FontFace* const> chain, hb_buffer_t* buffer,
               ShapedText& out) {
  out.Clear();
  ShapedText::Scratch& s = out.scratch;
  const auto size = static_cast<uint32_t>(text.size());
  // Characters are replaced one for one, so positions here still match those in the styled text.
  s.chars = text;
  // Control characters other than the line break draw as spaces.
  for (char32_t& c : s.chars)
    if (c < 0x20 && c != '\n') c = ' ';
  s.faces.assign(size, nullptr);
  s.scripts.assign(size, HB_SCRIPT_COMMON);
  out.clusterStart.assign(size, 0);
  out.clusterAdvance.assign(size, 0.0f);
  out.clusterGlyphs.assign(size, 0);
  // The first font sets the line metrics for the whole text, so a character from a fallback font
  // does not change the line height.
  if (!chain.empty()) {
    out.ascender = chain[0]->ascender();
    out.descender = chain[0]->descender();
    out.lineHeight = chain[0]->lineHeight();
  }
  ShapeEllipsis(chain, out);

  uint32_t start = 0;
  // The end itself counts as a start, so an empty text gives one empty paragraph and "a\n" gives
  // two, the second from 2 to 2.
  while (start <= size) {
    uint32_t end = start;
    while (end < size && s.chars[end] != '\n') ++end;
    ShapedParagraph paragraph{start, end, static_cast<uint32_t>(out.runs.size()), 0, false};
    Levels(s, start, end - start, paragraph.rightToLeft);
    Scripts(s, start, end);
    Faces(s, start, end, chain);
    for (uint32_t i = start; i < end;) {
      // Starts as one character and grows while level, face and script all stay the same.
      ShapedRun run{i, i + 1, 0, 0, static_cast<uint8_t>(s.levels[i - start])};
      while (run.end < end && s.levels[run.end - start] == s.levels[i - start] && s.faces[run.end] == s.faces[i] &&
             s.scripts[run.end] == s.scripts[i])
        ++run.end;
      run.firstGlyph = static_cast<uint32_t>(out.glyphs.size());
      ShapeRun(s, run, buffer, out);
      run.glyphCount = static_cast<uint32_t>(out.glyphs.size()) - run.firstGlyph;
      out.runs.push_back(run);
      i = run.end;
    }
    paragraph.runCount = static_cast<uint32_t>(out.runs.size()) - paragraph.firstRun;
    out.paragraphs.push_back(paragraph);
    start = end + 1;
  }
  // A cluster of several glyphs, such as a letter and its mark, gets their sum. Characters merged
  // into an earlier cluster, as in a ligature, keep a start flag of 0 and no advance, and layout
  // skips them.
  for (const ShapedGlyph& glyph : out.glyphs) {
    out.clusterStart[glyph.cluster] = 1;
    out.clusterAdvance[glyph.cluster] += glyph.advance;
    ++out.clusterGlyphs[glyph.cluster];
  }
}

}  // namespace engine
