#pragma once
// A ribbon behind a moving object: the points it passed through within the last `time` seconds.
// The points are recorded here after each frame; the render backend builds the ribbon from them.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
 public:
  TrailRenderer() = default;

  // Seconds a point stays on the trail.
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = Mathf::Max(0.0f, seconds); }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  // The colour runs from startColor at the newest point to endColor at the oldest.
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color color) { endColor_ = color; }
  // A new point is added once the object has moved this far from the last one.
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
  // While false no points are added; the existing ones still age out.
  bool emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }

  // Oldest first, world space.
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const { return points_[static_cast<size_t>(index)].position; }
  void Clear() { points_.clear(); }

  // The box around the points; zero size at the object's position without any.
  Bounds bounds() const override;

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    double birthTime;
  };

  float time_ = 5.0f;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  Color startColor_ = Color::white;
  Color endColor_ = Color::white;
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
  std::vector<Point> points_;
};

}  // namespace engine
