#pragma once
// A line or block of text in a UI rectangle. With rich text on, tags such as <color=#RRGGBBAA> in the
// text style it; the text is kept verbatim either way.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
};

class TextLabel final : public Graphic {
 public:
  TextLabel() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  bool richText() const { return richText_; }
  void SetRichText(bool richText) { richText_ = richText; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  bool richText_ = true;
  TextAlignment alignment_ = TextAlignment::TopLeft;
};

}  // namespace engine
