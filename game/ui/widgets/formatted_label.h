/*
 * Joins a stored format with the values its owner passes and writes the result to the label,
 * keeping neither the values nor the finished text.
 */
#pragma once
// A label whose text is a format with indexed placeholders ("{0} / {1}") filled by its owner.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/string_format.h"
#include "engine/ui/text_label.h"

namespace game {

class FormattedLabel : public engine::Component {
 public:
  // With the format "{0} / {1}", the arguments 3 and 5 show "3 / 5"; without a label nothing
  // happens.
  template <class... Args>
  void SetLabelTextArgs(const Args&... args) {
    if (labelTextComponent) labelTextComponent->SetText(engine::Format(labelTextFormat, args...));
  }
  // Text already on the label keeps the old format until the next SetLabelTextArgs.
  void SetLabelTextFormat(std::string format) { labelTextFormat = std::move(format); }
  void SetLabelTextComponent(engine::Ref<engine::TextLabel> label) { labelTextComponent = std::move(label); }

  template <class V>
  void visit(V& v) {
    v("labelTextFormat", labelTextFormat);
    v("labelTextComponent", labelTextComponent);
  }

 private:
  std::string labelTextFormat = "{0}";
  engine::Ref<engine::TextLabel> labelTextComponent;
};

}  // namespace game
