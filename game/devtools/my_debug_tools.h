#pragma once
// Shapes as timed debug lines, and lists written to the log as one message.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace game {

class MyDebugTools {
 public:
  MyDebugTools() = delete;

  // Up-down, then left-right, each 2 x lineLength long through the point.
  static void DrawCross(engine::Vector3 point, float lineLength, engine::Color color, float duration);
  // Corners center + (±halfSize.x, ±halfSize.y, 0); edges left, right, top, bottom.
  static void DrawRect(engine::Vector3 center, engine::Vector2 halfSize, engine::Color color, float duration);
  // The same lying flat: corners center + (±halfSizeXZ.x, 0, ±halfSizeXZ.y).
  static void DrawXZRect(engine::Vector3 center, engine::Vector2 halfSizeXZ, engine::Color color, float duration);

  // One line per character: the character, two blanks, its code.
  static void DebugStringChars(std::string_view s);
  static void DebugStrings(const std::vector<std::string>& stringsArray);
  // One line per element, with "index: " in front when addIndex.
  template <class Collection>
  static void DebugCollection(const Collection& collection, bool addIndex) {
    std::ostringstream message;
    int index = 0;
    for (const auto& element : collection) {
      if (index > 0) message << '\n';
      if (addIndex) message << index << ": ";
      message << element;
      ++index;
    }
    engine::Log::Info(message.str());
  }
};

}  // namespace game
