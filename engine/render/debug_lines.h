#pragma once
// Development drawing: lines that stay for a number of seconds of game time. They are drawn only
// while shown (the developer views switch them on); otherwise they just age out.
#include <span>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

struct DebugLine {
  Vector3 start;
  Vector3 end;
  Color color;
  double expiry;  // game time after which the line is gone
};

class DebugLines {
 public:
  // A duration of 0 or less shows the line for one frame. Beyond kMaxLines live lines new ones are dropped.
  static void Add(const Vector3& start, const Vector3& end, Color color, float duration = 0.0f);
  static constexpr int kMaxLines = 4096;

  static bool visible();
  static void SetVisible(bool visible);

  // Drops the lines past their time; the renderer calls it once per frame after drawing.
  static void Expire(double now);
  static std::span<const DebugLine> lines();
  static void Clear();
};

}  // namespace engine
