#pragma once
// A line or block of text in a UI rectangle: shaped in any of the game's scripts, wrapped,
// aligned and drawn from the shared glyph atlas. With rich text on, tags such as <color=#RRGGBBAA>
// in the text style it; the text is kept verbatim either way.
//
// Work is done only on change: a new text (or font, or rich-text switch) is parsed and shaped; a
// new size, rectangle or layout setting only lays the shaped glyphs out again; a colour or effect
// only rebuilds the quads. An unchanged label costs nothing per frame.
#include <optional>
#include <string>

#include "engine/math/vector2.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_shaper.h"

namespace engine {

// The link under a point: its id, its text and which link of the label it is (0 for the first).
struct LinkInfo {
  std::string linkId;
  std::string linkText;
  int linkIndex = -1;
};

class TextLabel final : public Graphic {
 public:
  TextLabel() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // A font resource path; the fallback fonts follow it (see FontLibrary).
  const std::string& font() const { return font_; }
  void SetFont(std::string font);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  bool richText() const { return richText_; }
  void SetRichText(bool richText);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  bool wrapping() const { return wrapping_; }
  void SetWrapping(bool wrapping);
  TextOverflow overflow() const { return overflow_; }
  void SetOverflow(TextOverflow overflow);
  // Times the font's line height.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  // With best fit on, the text is drawn at the largest size between min and max that fits the
  // rectangle, in place of fontSize.
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool bestFit);
  float bestFitMinSize() const { return bestFitMinSize_; }
  float bestFitMaxSize() const { return bestFitMaxSize_; }
  void SetBestFitSizes(float minSize, float maxSize);
  // The size the text is laid out at (fontSize, or the best fit).
  float appliedFontSize() const;

  // Width 0: no outline.
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutline(Color color, float width);
  // A clear colour or a zero offset: no shadow.
  Color shadowColor() const { return shadowColor_; }
  Vector2 shadowOffset() const { return shadowOffset_; }
  void SetShadow(Color color, Vector2 offset);

  // The width of the text on one line per paragraph, and its height wrapped to the rectangle's
  // width, both at fontSize: what layout groups size the label by.
  float preferredWidth() const;
  float preferredHeight() const;

  // The link drawn at a point of the rectangle's own space, if any.
  std::optional<LinkInfo> FindLinkAt(Vector2 localPoint) const;

  void PopulateMesh(UiMesh& mesh) override;

  // The current layout in the rectangle's own space (updated first when stale).
  const TextLayout& layout() const;
  const StyledText& styledText() const;
  const ShapedText& shapedText() const;

  template <class V>
  void visit(V& v) {
    Graphic::visit(v);
    v("text", text_);
    v("font", font_);
    v("fontSize", fontSize_);
    v("richText", richText_);
    v("alignment", alignment_);
    v("wrapping", wrapping_);
    v("overflow", overflow_);
    v("lineSpacing", lineSpacing_);
    v("bestFit", bestFit_);
    v("bestFitMinSize", bestFitMinSize_);
    v("bestFitMaxSize", bestFitMaxSize_);
    v("outlineColor", outlineColor_);
    v("outlineWidth", outlineWidth_);
    v("shadowColor", shadowColor_);
    v("shadowOffset", shadowOffset_);
    shapeDirty_ = true;
    SetVerticesDirty();
  }

 private:
  Rect OwnRect() const;
  void Shape() const;
  void LayOut(const Rect& rect) const;
  void TextChanged();
  void LayoutChanged();

  std::string text_;
  std::string font_{fonts::kDefault};
  float fontSize_ = 36.0f;
  bool richText_ = true;
  TextAlignment alignment_ = TextAlignment::TopLeft;
  bool wrapping_ = true;
  TextOverflow overflow_ = TextOverflow::Overflow;
  float lineSpacing_ = 1.0f;
  bool bestFit_ = false;
  float bestFitMinSize_ = 10.0f;
  float bestFitMaxSize_ = 72.0f;
  Color outlineColor_ = Color::black;
  float outlineWidth_ = 0.0f;
  Color shadowColor_ = Color::clear;
  Vector2 shadowOffset_;

  // Caches, refreshed on first use after a change.
  mutable StyledText styled_;
  mutable ShapedText shaped_;
  mutable TextLayout layout_;
  mutable TextLayout measure_;
  mutable std::vector<const FontFace*> chain_;
  mutable bool shapeDirty_ = true;
  mutable int shapedGeneration_ = -1;
  mutable bool layoutDirty_ = true;
  mutable Rect layoutRect_;
  mutable float appliedFontSize_ = 0.0f;
  mutable std::optional<float> preferredWidth_;
  mutable std::optional<float> preferredHeight_;
  mutable float preferredHeightWidth_ = 0.0f;
};

}  // namespace engine
