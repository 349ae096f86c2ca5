#pragma once
// The root of a drawn UI tree. Nested canvases sort within their root.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  // The camera of a ScreenSpaceCamera or WorldSpace canvas; null once it is destroyed.
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Ref<Camera> camera) { worldCamera_ = std::move(camera); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Canvas units to pixels; set by the canvas scaler.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

  // No canvas on any object above this one.
  bool isRootCanvas() const;
  // The outermost canvas at or above this one.
  Canvas& rootCanvas();

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
