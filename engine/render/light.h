#pragma once
// The scene's sun: a directional light shining along its object's forward.
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class Light final : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }

 private:
  Color color_ = Color::white;
  float intensity_ = 1.0f;
};

}  // namespace engine
