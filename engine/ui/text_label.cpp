/*
 * Keeps a label's text, style and cached results, and brings them up to date only when they are
 * asked for. Setters just mark what is stale: text and font changes call for new shaping, size and
 * placement changes for a new layout, and outline or shadow changes only for new vertices. Shaping
 * makes the layout and the preferred sizes stale in turn, so each reader goes through Shape or
 * LayOut before touching the cached data. Measuring uses a separate layout, so the one on display
 * is not disturbed.
 */
#include "engine/ui/text_label.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text_mesh.h"

namespace engine {

namespace {
// Reports whether the value differed, so setting the same value again costs no new shaping or
// layout.
template <class T>
bool Change(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}
}  // namespace

// The layout is not marked here because Shape does that once it has run.
void TextLabel::TextChanged() {
  shapeDirty_ = true;
  SetVerticesDirty();
}

void TextLabel::LayoutChanged() {
  layoutDirty_ = true;
  preferredWidth_.reset();
  preferredHeight_.reset();
  SetVerticesDirty();
}

void TextLabel::SetText(std::string text) {
  if (Change(text_, std::move(text))) TextChanged();
}
void TextLabel::SetFont(std::string font) {
  if (Change(font_, std::move(font))) TextChanged();
}
void TextLabel::SetRichText(bool richText) {
  if (Change(richText_, richText)) TextChanged();
}
void TextLabel::SetFontSize(float size) {
  if (Change(fontSize_, size)) LayoutChanged();
}
void TextLabel::SetAlignment(TextAlignment alignment) {
  if (Change(alignment_, alignment)) LayoutChanged();
}
void TextLabel::SetWrapping(bool wrapping) {
  if (Change(wrapping_, wrapping)) LayoutChanged();
}
void TextLabel::SetOverflow(TextOverflow overflow) {
  if (Change(overflow_, overflow)) LayoutChanged();
}
void TextLabel::SetLineSpacing(float spacing) {
  if (Change(lineSpacing_, spacing)) LayoutChanged();
}
void TextLabel::SetBestFit(bool bestFit) {
  if (Change(bestFit_, bestFit)) LayoutChanged();
}
void TextLabel::SetBestFitSizes(float minSize, float maxSize) {
  // Both fields are assigned before the results are combined; a plain "or" of the two calls would
  // skip the second whenever the first changed.
  const bool changed = Change(bestFitMinSize_, minSize);
  if (Change(bestFitMaxSize_, maxSize) || changed) LayoutChanged();
}
void TextLabel::SetOutline(Color color, float width) {
  const bool changed = Change(outlineColor_, color);
  if (Change(outlineWidth_, width) || changed) SetVerticesDirty();
}
void TextLabel::SetShadow(Color color, Vector2 offset) {
  const bool changed = Change(shadowColor_, color);
  if (Change(shadowOffset_, offset) || changed) SetVerticesDirty();
}

// Without a RectTransform the rectangle is empty, and an empty rectangle lays out nothing.
Rect TextLabel::OwnRect() const {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  return rect != nullptr ? rect->rect() : Rect{};
}

void TextLabel::Shape() const {
  // The generation is compared as well, so a change in the font library reshapes a label whose own
  // text has not changed.
  if (!shapeDirty_ && shapedGeneration_ == FontLibrary::generation()) return;
  FontLibrary& library = FontLibrary::Instance();
  ParseRichText(text_, richText_, styled_);
  // Needs the parsed text, because the chain is chosen for the characters that remain after the
  // markup is read.
  library.FaceChain(font_, styled_.text, chain_);
  ShapeText(styled_.text, chain_, library.shapingBuffer(), shaped_);
  shapeDirty_ = false;
  shapedGeneration_ = FontLibrary::generation();
  layoutDirty_ = true;
  preferredWidth_.reset();
  preferredHeight_.reset();
}

void TextLabel::LayOut(const Rect& rect) const {
  Shape();
  // Comparing the rectangle catches a resize, which calls none of the setters.
  if (!layoutDirty_ && rect == layoutRect_) return;
  TextLayoutSettings settings{rect, fontSize_, alignment_, wrapping_, overflow_, lineSpacing_};
  // The search may end on a size that did not fit, so the text is laid out once more below at the
  // size it returned.
  if (bestFit_) settings.fontSize = BestFitSize(styled_, shaped_, settings, bestFitMinSize_, bestFitMaxSize_, measure_);
  appliedFontSize_ = settings.fontSize;
  LayOutText(styled_, shaped_, settings, layout_);
  layoutRect_ = rect;
  layoutDirty_ = false;
}

const TextLayout& TextLabel::layout() const {
  LayOut(OwnRect());
  return layout_;
}

const StyledText& TextLabel::styledText() const {
  Shape();
  return styled_;
}

const ShapedText& TextLabel::shapedText() const {
  Shape();
  return shaped_;
}

float TextLabel::appliedFontSize() const {
  LayOut(OwnRect());
  return appliedFontSize_;
}

float TextLabel::preferredWidth() const {
  Shape();
  if (!preferredWidth_) {
    // A quarter of the largest float leaves headroom for sums on the rectangle's edges.
    constexpr float kUnbounded = std::numeric_limits<float>::max() / 4;
    // Measured at the set font size, even when best fit would draw the text at another one.
    LayOutText(styled_, shaped_, {{0, 0, kUnbounded, kUnbounded}, fontSize_, TextAlignment::TopLeft, false,
                                  TextOverflow::Overflow, lineSpacing_}, measure_);
    preferredWidth_ = measure_.width;
  }
  return *preferredWidth_;
}

float TextLabel::preferredHeight() const {
  Shape();
  const Rect rect = OwnRect();
  // Wrapped height depends on the width, so the cached value counts only for the width it was
  // measured at.
  if (!preferredHeight_ || preferredHeightWidth_ != rect.width) {
    // Before the rectangle has a width the text is measured unwrapped.
    constexpr float kUnbounded = std::numeric_limits<float>::max() / 4;
    const bool wrap = wrapping_ && rect.width > 0.0f;
    LayOutText(styled_, shaped_, {{0, 0, wrap ? rect.width : kUnbounded, kUnbounded}, fontSize_,
                                  TextAlignment::TopLeft, wrap, TextOverflow::Overflow, lineSpacing_}, measure_);
    preferredHeight_ = measure_.height;
    preferredHeightWidth_ = rect.width;
  }
  return *preferredHeight_;
}

std::optional<LinkInfo> TextLabel::FindLinkAt(Vector2 point) const {
  // Also refreshes the styled text, whose styles and links are read below.
  const TextLayout& laid = layout();
  for (const LaidGlyph& glyph : laid.glyphs) {
    const int link = styled_.styles[glyph.style].link;
    if (link < 0) continue;
    const TextLine& line = laid.lines[glyph.line];
    // The right and bottom-most limits differ: a glyph's right edge belongs to its neighbour, so a
    // shared edge matches one glyph, while the bottom edge is included. The whole line height can
    // be hit, not just the glyph's shape.
    if (point.x < glyph.x || point.x >= glyph.x + glyph.advance || point.y < line.bottom || point.y >= line.top)
      continue;
    const TextLinkSpan& span = styled_.links[static_cast<size_t>(link)];
    LinkInfo info{span.id, {}, link};
    // Collects the link's full text, including any part wrapped onto other lines or cut off.
    for (uint32_t i = span.start; i < span.end; ++i) AppendUtf8(styled_.text[i], info.linkText);
    return info;
  }
  return std::nullopt;
}

void TextLabel::PopulateMesh(UiMesh& mesh) {
  LayOut(OwnRect());
  BuildTextMesh(layout_, styled_, {color(), outlineColor_, outlineWidth_, shadowColor_, shadowOffset_},
                FontLibrary::Instance().atlas(), mesh);
}

}  // namespace engine
