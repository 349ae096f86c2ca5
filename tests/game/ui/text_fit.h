#pragma once
// Whether the texts of a shown UI fit: every active label's laid-out lines lie inside its own
// rectangle, no word is cut between its characters, and each line sits on the side its alignment
// names as its paragraph reads (a left-aligned Arabic line flush right). Gives one line per text
// that does not, with its path, so a translation that overflows names itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/font_face.h"
#include "engine/ui/text_label.h"
#include "framework/localization/language_switch.h"
#include "framework/utils/enum_table.h"
#include "sdk/publisher/zunder_config.h"

namespace test {

inline std::string PathOf(const engine::Transform& transform) {
  const engine::Transform* parent = transform.parent();
  return (parent != nullptr ? PathOf(*parent) + "/" : std::string()) + transform.gameObject().name();
}

inline std::vector<std::string> TextsOutsideTheirRects(const engine::GameObject& root) {
  constexpr float kSlack = 0.5f;  // rounding of the layout
  std::vector<std::string> misfits;
  for (const engine::TextLabel* label : root.GetComponentsInChildren<engine::TextLabel>()) {
    if (!label->enabled() || label->text().empty()) continue;
    const auto* rectTransform = label->gameObject().GetComponent<engine::RectTransform>();
    if (rectTransform == nullptr) continue;
    const engine::Rect rect = rectTransform->rect();
    const engine::TextLayout& layout = label->layout();
    bool inside = layout.fits;
    for (const engine::TextLine& line : layout.lines)
      inside = inside && line.left >= rect.xMin() - kSlack && line.left + line.width <= rect.xMax() + kSlack &&
               line.bottom >= rect.yMin() - kSlack && line.top <= rect.yMax() + kSlack;
    const int column = static_cast<int>(label->alignment()) % 3;
    const engine::ShapedText& shaped = label->shapedText();
    for (const engine::TextLine& line : layout.lines) {
      const bool rightToLeft = shaped.paragraphs[line.paragraph].rightToLeft;
      const int side = column == 1 ? 1 : rightToLeft ? 2 - column : column;
      const float offset = side == 0   ? line.left - rect.xMin()
                           : side == 1 ? line.left + line.width * 0.5f - rect.center().x
                                       : line.left + line.width - rect.xMax();
      if (inside && std::abs(offset) > kSlack)
        misfits.push_back(PathOf(label->transform()) + ": '" + label->text() + "' is " + std::to_string(offset) +
                          " off the side its alignment names" + (rightToLeft ? " (right to left)" : ""));
    }
    if (!inside)
      misfits.push_back(PathOf(label->transform()) + ": '" + label->text() + "' at " +
                        std::to_string(layout.fontSize) + " needs " + std::to_string(layout.width) + "x" +
                        std::to_string(layout.height) + " in " + std::to_string(rect.width) + "x" +
                        std::to_string(rect.height));
  }
  return misfits;
}

// Switches to each language of the language list in turn and runs `check(code)` on the shown
// texts; ends back in English, the language the game starts in.
template <class Check>
void ForEachLanguage(Check&& check) {
  using sdk::publisher::ZunderLanguage;
  for (const auto& member : framework::EnumTable<ZunderLanguage>::members) {
    SCOPED_TRACE(member.name);
    framework::ChangeLanguage(member.value);
    check(std::string(sdk::publisher::LanguageCode(member.value)));
  }
  framework::ChangeLanguage(ZunderLanguage::English);
}

// The label's text drawn as its language's readers expect: Arabic right to left (its first
// letter rightmost), Hindi from the Devanagari face, Japanese, Chinese and Korean from the CJK one.
inline void ExpectScriptOf(const engine::TextLabel& label, std::string_view code) {
  SCOPED_TRACE(label.text());
  const engine::TextLayout& layout = label.layout();
  ASSERT_FALSE(layout.glyphs.empty());
  const std::string_view face = code == "hi" ? "Devanagari" : code == "ar" ? "Arabic"
                                : code == "ja" || code == "zh" || code == "ko" ? "CJK" : "";
  if (!face.empty()) {
    int fromFace = 0;
    for (const engine::LaidGlyph& glyph : layout.glyphs)
      fromFace += glyph.face != nullptr && glyph.face->name().find(face) != std::string::npos ? 1 : 0;
    EXPECT_GT(fromFace, 0) << "no glyph from the " << face << " face";
  }
  if (code == "ar") {
    const engine::LaidGlyph* first = &layout.glyphs.front();
    const engine::LaidGlyph* last = first;
    for (const engine::LaidGlyph& glyph : layout.glyphs) {
      if (glyph.cluster < first->cluster) first = &glyph;
      if (glyph.cluster > last->cluster) last = &glyph;
    }
    EXPECT_GT(first->x, last->x) << "Arabic runs right to left";
  }
}

}  // namespace test
