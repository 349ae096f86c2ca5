#pragma once
// Anything the UI draws: a tint colour, whether pointer hits stop at it, and the quads it fills
// into a UiMesh when the UI pass finds it changed.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) {
    color_ = color;
    SetVerticesDirty();
  }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // Fills the graphic's quads in its rectangle's own space. Called by the UI pass only after
  // SetVerticesDirty, or when the rectangle changed size.
  virtual void PopulateMesh(UiMesh& mesh) { mesh.Clear(); }
  // Marks the quads stale; the UI pass rebuilds them before it next draws.
  void SetVerticesDirty() { verticesDirty_ = true; }
  bool verticesDirty() const { return verticesDirty_; }
  void ClearVerticesDirty() { verticesDirty_ = false; }

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white;
  bool raycastTarget_ = true;
  bool verticesDirty_ = true;
};

}  // namespace engine
