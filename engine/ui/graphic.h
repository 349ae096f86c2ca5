#pragma once
// Anything the UI draws: a tint colour and whether pointer hits stop at it.
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white;
  bool raycastTarget_ = true;
};

}  // namespace engine
