#pragma once
// Anything the UI draws: a tint colour, whether pointer hits stop at it, and the quads it fills
// into a UiMesh when the UI pass finds it changed. The pass keeps the quads between frames and
// rebuilds them only after SetVerticesDirty or a change of the rectangle's size.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    SetVerticesDirty();
  }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  // A multiplier over the colour that controls set for their states (pressed, disabled); it costs
  // no mesh rebuild.
  Color transitionTint() const { return transitionTint_; }
  void SetTransitionTint(Color tint) { transitionTint_ = tint; }

  // Fills the graphic's quads in its rectangle's own space. Called by the UI pass only after
  // SetVerticesDirty, or when the rectangle changed size.
  virtual void PopulateMesh(UiMesh& mesh) { mesh.Clear(); }
  // Marks the quads stale; the UI pass rebuilds them before it next draws.
  void SetVerticesDirty() { verticesDirty_ = true; }
  bool verticesDirty() const { return verticesDirty_; }
  void ClearVerticesDirty() { verticesDirty_ = false; }

  // The rectangle on the same object; null without one (the graphic is then not drawn).
  RectTransform* rectTransform() const;
  // The quads of the last rebuild.
  const UiMesh& mesh() const { return mesh_; }

  template <class V>
  void visit(V& v) {
    v("color", color_);
    v("raycastTarget", raycastTarget_);
  }

 protected:
  Graphic() = default;

 private:
  friend class UiSystem;
  Color color_ = Color::white;
  Color transitionTint_ = Color::white;
  bool raycastTarget_ = true;
  bool verticesDirty_ = true;
  Vector2 naturalSize_{-1.0f, -1.0f};  // preferred size at the last rebuild, for layout elements
  UiMesh mesh_;
};

}  // namespace engine
