/*
 * Floors a float, holds it within int's range and rewrites the label only when the resulting
 * integer differs from the last one written.
 */
#include "game/ui/hud/whole_number_label.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace game {

void WholeNumberLabel::Show(float value) {
  engine::TextLabel* label = label_.get();
  if (label == nullptr) return;
  // NaN shows as 0, since converting it to int would be undefined.
  const double floored = std::isnan(value) ? 0.0 : std::floor(static_cast<double>(value));
  // The range is checked before the cast, which is undefined for values that don't fit. The low
  // end stops at INT_MIN + 1 because INT_MIN in shown_ means that nothing has been written yet.
  const int number = floored <= INT_MIN ? INT_MIN + 1 : floored >= INT_MAX ? INT_MAX : static_cast<int>(floored);
  if (number == shown_) return;
  shown_ = number;
  // The longest text, "-2147483647", takes 11 characters, so to_chars can't run out of room.
  std::array<char, 12> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  label->SetText(std::string(digits.data(), end));
}

}  // namespace game
