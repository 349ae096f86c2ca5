#pragma once
// A label that shows a number rounded down, written only when the shown integer changes; the text
// is formatted into a fixed buffer and fits the string's inline storage, so a speed that changes
// every frame allocates nothing.
#include <climits>

#include "engine/core/object.h"
#include "engine/ui/text_label.h"

namespace game {

class WholeNumberLabel {
 public:
  void SetLabel(engine::Ref<engine::TextLabel> label) {
    label_ = std::move(label);
    shown_ = INT_MIN;
  }
  // The label reads floor(value); values past int's range are held at its ends.
  void Show(float value);

 private:
  engine::Ref<engine::TextLabel> label_;
  int shown_ = INT_MIN;
};

}  // namespace game
