#pragma once
// Small helpers for the screens' authored lists of elements and labels.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text_label.h"

namespace game {

template <class T>
void SetAllActive(const std::vector<engine::Ref<T>>& elements, bool active) {
  for (const auto& element : elements)
    if (element) element->gameObject().SetActive(active);
}

inline void SetAllTexts(const std::vector<engine::Ref<engine::TextLabel>>& labels, const std::string& text) {
  for (const auto& label : labels)
    if (label) label->SetText(text);
}

}  // namespace game
