#pragma once
// The root of a drawn UI tree. A root canvas in an overlay mode covers the screen in canvas units
// (pixels / scale factor, set by a CanvasScaler on the same object); a world-space canvas keeps its
// own rectangle and Transform and is seen through its camera (labels over cars). Root canvases
// draw by sorting order, then by the order they were enabled; a nested canvas with
// overrideSorting draws as a canvas of its own in that order, one without it as part of its parent.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Camera;

// ScreenSpaceCamera lays out and draws like an overlay: the UI has no depth of its own.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  // The camera of a ScreenSpaceCamera or WorldSpace canvas; null once it is destroyed (a
  // world-space canvas then uses the main camera).
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Ref<Camera> camera) { worldCamera_ = std::move(camera); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // For a nested canvas: draw in its own sorting order instead of within its parent.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool override) { overrideSorting_ = override; }
  // Canvas units to pixels; set by the canvas scaler.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

  // No canvas on any object above this one.
  bool isRootCanvas() const;
  // The outermost canvas at or above this one.
  Canvas& rootCanvas();
  // Sorts by itself: a root canvas, or a nested one with overrideSorting.
  bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting_; }

  // Lays out every canvas now (layout groups, fitters, positions, meshes) instead of before drawing.
  static void ForceUpdateCanvases();

  template <class V>
  void visit(V& v) {
    v("renderMode", renderMode_);
    v("sortingOrder", sortingOrder_);
    v("overrideSorting", overrideSorting_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
};

// Lets the event system hit the graphics of its canvas; windows switch it off while they animate.
class GraphicRaycaster final : public Component {
 public:
  template <class V>
  void visit(V&) {}
};

}  // namespace engine
