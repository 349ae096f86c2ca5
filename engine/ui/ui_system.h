#pragma once
// The UI of one engine: its enabled canvases, the layout pass, the hit list and the batched draw
// list. It exists while a canvas is enabled and hooks itself into the engine's frame (pointer
// events in the input phase, layout before drawing) and into the render pipeline as its overlay,
// so an app only needs a RenderPipeline for the UI to be drawn.
//
// One pass per frame (UpdateCanvases, or at once through Canvas::ForceUpdateCanvases):
//  1. root canvases take the screen size and their scaler's factor;
//  2. when some layout value changed (rectangles, layout groups and elements, the set of active
//     children, a text's contents), fitters and groups run top-down, widths then heights;
//  3. a walk in draw order applies each rectangle to its Transform, raises size changes,
//     rebuilds the meshes of graphics marked dirty or resized, and lists what is drawn and hit
//     with its canvas-group alpha and clip rectangle;
//  4. only when that list differs from the last frame's is the draw list batched again.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_batcher.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class GraphicRaycaster;
class RectTransform;

class UiSystem final : public UiOverlay {
 public:
  struct Stats {
    int graphics = 0;       // drawn and hit-testable this frame
    int rebuiltMeshes = 0;  // this frame
    bool laidOut = false;   // layout ran this frame
    bool rebatched = false;
  };

  // The current engine's UI; null while no canvas is enabled.
  static UiSystem* Find();
  static void Join(Canvas& canvas);
  static void Leave(Canvas& canvas);

  // Runs the pass unless it ran this frame; `force` runs it again.
  void UpdateCanvases(bool force = true);
  const UiDrawList& BuildDrawList(int screenWidth, int screenHeight) override;
  const Stats& stats() const { return stats_; }
  const UiBatcher& batcher() const { return batcher_; }
  EventSystem& events() { return events_; }

  // The topmost graphic under a screen point that takes raycasts: raycast target, not in a group
  // that lets rays through, inside its clip, on a canvas whose GraphicRaycaster is enabled.
  Graphic* Raycast(Vector2 screenPoint) const;
  // The canvas is the last-drawn of the active canvases that carry a GraphicRaycaster (enabled or
  // not: a window that animates is still on top). Windows poll the back key only when this holds.
  bool IsTopmost(const Canvas& canvas) const;

  // A point in screen pixels as seen on a canvas: the camera of a world-space canvas (its own,
  // else the main one), none for the others.
  static const Camera* CameraOf(const Canvas& canvas);

  ~UiSystem() override;

 private:
  struct Unit {
    Canvas* canvas;
    int order;  // enable order, to keep equal sorting orders stable
  };
  struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    const GraphicRaycaster* raycaster = nullptr;
    const Camera* camera = nullptr;
    int unit = 0;
  };

  explicit UiSystem(Engine& engine);
  void RunPass();
  void SetUpRoot(Canvas& canvas, Vector2 screen);
  void Walk(RectTransform& rect, const Rect& parentRect, const Canvas& unitCanvas, WalkState state, bool root);
  void NoteNaturalSize(Graphic& graphic);
  static const RectTransform::Parts& PartsOf(const RectTransform& rect);
  static RectTransform* RectOf(const Transform& transform);
  bool Hit(const UiItem& item, Vector2 screenPoint) const;
  static Rect ScreenRect(const RectTransform& rect, const Camera* camera);
  void DestroyIfIdle();

  Engine& engine_;
  Engine::HookToken inputHook_ = 0;
  Engine::HookToken renderHook_ = 0;
  std::vector<Canvas*> canvases_;  // enabled, in enable order
  std::vector<int> enableOrder_;
  int nextEnableOrder_ = 0;
  std::vector<Unit> units_;
  std::vector<UiItem> items_;
  mutable std::vector<Canvas*> found_;
  UiBatcher batcher_;
  EventSystem events_;
  Stats stats_;
  int lastPassFrame_ = -1;
  uint32_t layoutStamp_ = UINT32_MAX;
  uint64_t structureHash_ = 0, lastStructureHash_ = 0;
  uint64_t visualHash_ = 0, lastVisualHash_ = 0;
  bool layoutElementDirty_ = false;
  bool meshesChanged_ = false;
  bool inPass_ = false;
  bool idle_ = false;  // no canvas left: goes once the current pass ends
  Vector2 lastScreen_;
};

}  // namespace engine
