/*
 * Runs the UI of each engine: lays out its canvases, collects their graphics in draw order,
 * batches them and answers which graphic lies under a point. Canvases enter through Join and go
 * through Leave; RunPass sorts them into draw units, Walk turns each unit's hierarchy into items_,
 * and the batcher builds the draw list from those. Raycast reads the items_ of the latest pass, so
 * input sees what was last laid out. The object deletes itself when its last canvas leaves, but
 * not while inPass_ is set.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// One entry per engine that has canvases. The pointers own nothing by themselves: DestroyIfIdle
// deletes a system, and its destructor takes the entry out.
std::vector<std::pair<const Engine*, UiSystem*>>& Systems() {
  static std::vector<std::pair<const Engine*, UiSystem*>> systems;
  return systems;
}

// An FNV-1a step on a whole 64-bit value. The result depends on the order of the calls, so the
// same values mixed in another order give another hash.
uint64_t Mix(uint64_t hash, uint64_t value) { return (hash ^ value) * 1099511628211ull; }
// Hashes the exact bit pattern, so 0.0 and -0.0 count as different; that costs at most an extra
// batch.
uint64_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

template <class T>
T* Enabled(const GameObject& object) {
  T* component = object.GetComponent<T>();
  return component != nullptr && component->enabled() ? component : nullptr;
}

}  // namespace

UiSystem* UiSystem::Find() {
  if (!Engine::Exists()) return nullptr;
  const Engine* engine = &Engine::Current();
  // An idle system has no canvases left and is only waiting for its pass to end before it is
  // deleted, so callers get null.
  for (const auto& [owner, system] : Systems())
    if (owner == engine) return system->idle_ ? nullptr : system;
  return nullptr;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(*this) {
  inputHook_ = engine_.AddHook(FramePhase::Input, [this] {
    // A handler run by Process may disable the last canvas, which leads to Leave and
    // DestroyIfIdle. The flag holds the deletion back until Process has returned; after the
    // DestroyIfIdle here no member may be touched.
    inPass_ = true;
    events_.Process();
    inPass_ = false;
    DestroyIfIdle();
  });
  renderHook_ = engine_.AddHook(FramePhase::Render, [this] { UpdateCanvases(false); });
  UiOverlay::Set(engine_, this);
}

UiSystem::~UiSystem() {
  UiOverlay::Set(engine_, nullptr);
  // The hooks capture this, so they must not outlive it.
  engine_.RemoveHook(inputHook_);
  engine_.RemoveHook(renderHook_);
  std::erase_if(Systems(), [this](const auto& entry) { return entry.second == this; });
}

void UiSystem::Join(Canvas& canvas) {
  UiSystem* system = nullptr;
  for (const auto& [owner, s] : Systems())
    if (owner == &Engine::Current()) system = s;
  if (system == nullptr) {
    system = new UiSystem(Engine::Current());
    Systems().emplace_back(&Engine::Current(), system);
  }
  // Clearing the flag also rescues a system whose last canvas left earlier in the same pass, since
  // DestroyIfIdle then finds it in use.
  system->idle_ = false;
  // canvases_ and enableOrder_ run in parallel: entry i of one belongs to entry i of the other,
  // and Leave erases both at the same index.
  system->canvases_.push_back(&canvas);
  system->enableOrder_.push_back(system->nextEnableOrder_++);
}

void UiSystem::Leave(Canvas& canvas) {
  for (const auto& [owner, system] : Systems()) {
    auto it = std::find(system->canvases_.begin(), system->canvases_.end(), &canvas);
    if (it == system->canvases_.end()) continue;
    // The index comes from the iterator, so this erase has to happen before the one on canvases_
    // invalidates it.
    system->enableOrder_.erase(system->enableOrder_.begin() + (it - system->canvases_.begin()));
    system->canvases_.erase(it);
    std::erase_if(system->units_, [&](const Unit& unit) { return unit.canvas == &canvas; });
    system->lastVisualHash_ = ~system->lastVisualHash_;  // batch again at the next pass
    if (system->canvases_.empty()) {
      system->idle_ = true;
      system->DestroyIfIdle();
    }
    // The system may be deleted by now and its entry erased from the list being looped over, so
    // the loop must not go on.
    return;
  }
}

void UiSystem::DestroyIfIdle() {
  if (!idle_ || inPass_) return;
  events_.Reset();
  delete this;
}

// Null has two meanings: the canvas is not in world space, or it is and there is no camera for it.
// RunPass tells them apart by the render mode.
const Camera* UiSystem::CameraOf(const Canvas& canvas) {
  const Canvas& root = const_cast<Canvas&>(canvas).rootCanvas();
  if (root.renderMode() != RenderMode::WorldSpace) return nullptr;
  return root.worldCamera() != nullptr ? root.worldCamera() : Camera::main();
}

void UiSystem::UpdateCanvases(bool force) {
  // The render hook and BuildDrawList both come here, and whichever is first in a frame does the
  // work. The frame is noted before the pass, so a pass that throws is not tried again in that
  // frame unless forced.
  if (!force && lastPassFrame_ == Time::frameCount()) return;
  lastPassFrame_ = Time::frameCount();
  inPass_ = true;
  try {
    RunPass();
  } catch (...) {
    // Left set, the flag would keep DestroyIfIdle from deleting the system.
    inPass_ = false;
    throw;
  }
  inPass_ = false;
  DestroyIfIdle();
}

const UiDrawList& UiSystem::BuildDrawList(int, int) {
  UpdateCanvases(false);
  return batcher_.list();
}

// Sizes a screen canvas in its own units and scales it back up to cover the screen. On a 1920 x
// 1080 screen at scale 2 the rectangle becomes 960 x 540, scaled by 2 and centred at (960, 540).
// World-space canvases keep their own size and transform.
void UiSystem::SetUpRoot(Canvas& canvas, Vector2 screen) {
  auto* rect = canvas.GetComponent<RectTransform>();
  if (rect == nullptr || canvas.renderMode() == RenderMode::WorldSpace) return;
  float scale = canvas.scaleFactor();
  if (auto* scaler = Enabled<CanvasScaler>(canvas.gameObject())) scale = scaler->UpdateScale(screen);
  // Written as a negated test so that NaN falls back to 1 along with zero and negative scales.
  if (!(scale > 0.0f)) scale = 1.0f;
  canvas.SetScaleFactor(scale);
  rect->SetSizeDelta(screen / scale);
  Transform& t = canvas.transform();
  const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
  if (t.localPosition() != centre) t.SetLocalPosition(centre);
  if (t.localScale() != Vector3{scale, scale, 1.0f}) t.SetLocalScale({scale, scale, 1.0f});
  if (!(t.localRotation() == Quaternion::identity)) t.SetLocalRotation(Quaternion::identity);
}

// Gives the axis-aligned box around the four corners, so a rotated mask clips to its bounds and
// not to its slanted edges.
Rect UiSystem::ScreenRect(const RectTransform& rect, const Camera* camera) {
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  float xMin = Mathf::Infinity, yMin = Mathf::Infinity, xMax = -Mathf::Infinity, yMax = -Mathf::Infinity;
  for (Vector3 c : corners) {
    if (camera != nullptr) c = camera->WorldToScreenPoint(c);
    xMin = Mathf::Min(xMin, c.x);
    yMin = Mathf::Min(yMin, c.y);
    xMax = Mathf::Max(xMax, c.x);
    yMax = Mathf::Max(yMax, c.y);
  }
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Finds the components Walk needs and caches them until the object's component change count moves.
// Whether a part is enabled is not part of the cache, so Walk checks that on each visit through
// Live.
const RectTransform::Parts& UiSystem::PartsOf(const RectTransform& rect) {
  RectTransform::Parts& parts = rect.parts_;
  const GameObject& object = rect.gameObject();
  if (parts.stamp == object.componentsChangeCount()) return parts;
  parts = {};
  parts.stamp = object.componentsChangeCount();
  for (const auto& component : object.components()) {
    Component* c = component.get();
    const std::type_info& type = typeid(*c);
    if (type == typeid(Canvas)) parts.canvas = static_cast<Canvas*>(c);
    else if (type == typeid(CanvasGroup)) parts.group = static_cast<CanvasGroup*>(c);
    else if (type == typeid(RectMask2D)) parts.mask = static_cast<RectMask2D*>(c);
    else if (type == typeid(GraphicRaycaster)) parts.raycaster = static_cast<GraphicRaycaster*>(c);
    else if (auto* graphic = dynamic_cast<Graphic*>(c); graphic != nullptr && parts.graphic == nullptr) parts.graphic = graphic;
  }
  return parts;
}

RectTransform* UiSystem::RectOf(const Transform& transform) {
  for (const auto& component : transform.gameObject().components()) {
    const Component& held = *component;
    if (typeid(held) == typeid(RectTransform) && !held.destroyed()) return static_cast<RectTransform*>(component.get());
  }
  return nullptr;
}

namespace {
template <class T>
T* Live(T* component) {
  return component != nullptr && component->enabled() && !component->destroyed() ? component : nullptr;
}
}  // namespace

// Visits a rectangle and its active children depth first, placing each one and adding its graphic
// to items_. The state is passed by value, so alpha, clip and raycaster changes reach the children
// but not the siblings. A root was already placed by RunPass, and its parentRect is not used.
void UiSystem::Walk(RectTransform& rect, const Rect& parentRect, const Canvas& unitCanvas, WalkState state, bool root) {
  const RectTransform::Parts& parts = PartsOf(rect);
  if (!root) {
    // A nested canvas that draws on its own is walked as a separate unit by RunPass; going on here
    // would add its graphics twice.
    if (const Canvas* canvas = Live(parts.canvas); canvas != nullptr && canvas != &unitCanvas && canvas->drawsOnItsOwn())
      return;
    rect.ApplyToTransform(parentRect);
  }
  // Hashing each visited rectangle in order makes an added, removed, switched-off or reordered
  // child change the result, which RunPass takes as a need for layout.
  structureHash_ = Mix(structureHash_, reinterpret_cast<uintptr_t>(&rect));
  const Rect own = root ? rect.rect() : rect.RectFor(parentRect.size());
  const Vector2 size = own.size();
  const bool resized = size != rect.lastSize_;
  if (resized) {
    // A negative width marks a rectangle not measured before, so its first size raises no change
    // event.
    const bool first = rect.lastSize_.x < 0.0f;
    rect.lastSize_ = size;
    if (!first) rect.dimensionsChanged_.Invoke();
  }
  if (const auto* group = Live(parts.group)) {
    // A group at 0.5 inside another at 0.5 gives 0.25; with ignoreParentGroups it stays at 0.5.
    state.alpha = group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
    state.blocks = (group->ignoreParentGroups() || state.blocks) && group->blocksRaycasts();
  }
  if (parts.canvas != nullptr && parts.raycaster != nullptr && !parts.raycaster->destroyed()) state.raycaster = parts.raycaster;
  if (Live(parts.mask) != nullptr) {
    const Rect mask = ScreenRect(rect, state.camera);
    if (state.clipped) {
      const float x0 = Mathf::Max(mask.xMin(), state.clip.xMin()), y0 = Mathf::Max(mask.yMin(), state.clip.yMin());
      const float x1 = Mathf::Min(mask.xMax(), state.clip.xMax()), y1 = Mathf::Min(mask.yMax(), state.clip.yMax());
      // Masks that do not meet leave an empty clip and not a negative one: spans 0..100 and
      // 150..200 give x0 = 150 and x1 = 100, which becomes 150..150.
      state.clip = Rect::MinMaxRect(x0, y0, Mathf::Max(x0, x1), Mathf::Max(y0, y1));
    } else {
      state.clip = mask;
      state.clipped = true;
    }
  }
  if (Graphic* graphic = Live(parts.graphic)) {
    if (graphic->verticesDirty() || resized) {
      // A resize alone rebuilds the mesh but leaves the natural size unchecked; only changed
      // content gets that check.
      if (graphic->verticesDirty()) NoteNaturalSize(*graphic);
      graphic->PopulateMesh(graphic->mesh_);
      graphic->ClearVerticesDirty();
      ++stats_.rebuiltMeshes;
      meshesChanged_ = true;
    }
    // A parent is added before its children and earlier siblings before later ones. That is the
    // draw order, and Raycast reads it backwards.
    items_.push_back({graphic, state.raycaster, state.camera, state.camera != nullptr, state.alpha, state.blocks, state.clipped, state.clip, state.unit});
    const Color tint = graphic->transitionTint();
    // Covers what the batch depends on besides the mesh itself. The shifts keep equal channels
    // from cancelling out under xor, as two equal tint values otherwise would.
    visualHash_ = Mix(Mix(Mix(visualHash_, reinterpret_cast<uintptr_t>(graphic)), graphic->transform().worldChangeCount()),
                      Bits(state.alpha) ^ (Bits(tint.r) << 1) ^ (Bits(tint.g) << 2) ^ (Bits(tint.b) << 3) ^ (Bits(tint.a) << 4));
    visualHash_ = Mix(visualHash_, Bits(state.clip.x) ^ (Bits(state.clip.y) << 7) ^ (Bits(state.clip.width) << 13) ^
                                       (Bits(state.clip.height) << 19) ^ (state.clipped ? 1u : 0u));
  }
  for (Transform* child : rect.transform().children()) {
    // The object's own flag is enough, because the walk starts at an active canvas and never
    // enters an inactive parent.
    if (!child->gameObject().activeSelf()) continue;
    if (RectTransform* childRect = RectOf(*child)) Walk(*childRect, own, unitCanvas, state, false);
  }
}

void UiSystem::NoteNaturalSize(Graphic& graphic) {
  // A graphic whose natural size changed (a new text, another sprite) moves its layout.
  Vector2 natural;
  if (!LayoutUtility::NaturalSize(graphic, natural)) return;
  if (natural != graphic.naturalSize_) {
    graphic.naturalSize_ = natural;
    // Picked up by the second attempt of RunPass, or by the next pass if this one has already laid
    // out.
    layoutElementDirty_ = true;
  }
}

void UiSystem::RunPass() {
  stats_ = Stats{};
  const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};

  // Draw units: root canvases and nested canvases that sort on their own, by sorting order.
  units_.clear();
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* canvas = canvases_[i];
    if (canvas->isActiveAndEnabled() && canvas->drawsOnItsOwn()) units_.push_back({canvas, enableOrder_[i]});
  }
  std::sort(units_.begin(), units_.end(), [](const Unit& a, const Unit& b) {  // enable orders are unique
    if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) return a.canvas->sortingOrder() < b.canvas->sortingOrder();
    return a.order < b.order;
  });
  for (const Unit& unit : units_)
    if (unit.canvas->isRootCanvas()) SetUpRoot(*unit.canvas, screen);

  bool laidOut = false;
  meshesChanged_ = false;
  // The first attempt walks with the layout as it stands. If the walk meets a new structure or
  // natural size, the second lays out and walks again. For a label with a new text: attempt 0
  // marks the layout dirty, attempt 1 rebuilds it and collects the items at their new places.
  // Layout runs at most once per pass.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool layoutNeeded = RectTransform::changeCount() != layoutStamp_ || layoutElementDirty_ ||
                              (attempt == 1 && structureHash_ != lastStructureHash_);
    if (layoutNeeded && !laidOut) {
      for (const Unit& unit : units_) {
        if (!unit.canvas->isRootCanvas()) continue;
        if (auto* rect = unit.canvas->GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
      }
      // Read after the rebuild, so rectangle changes made by the layout itself do not ask for
      // another one.
      layoutStamp_ = RectTransform::changeCount();
      layoutElementDirty_ = false;
      laidOut = true;
    } else if (attempt == 1) {
      break;
    }
    // Items and hashes start afresh for each attempt, but meshesChanged_ is kept: a mesh rebuilt
    // in the first walk is no longer dirty in the second and would otherwise go unnoticed.
    items_.clear();
    structureHash_ = visualHash_ = 14695981039346656037ull;
    for (size_t u = 0; u < units_.size(); ++u) {
      Canvas& canvas = *units_[u].canvas;
      auto* rect = canvas.GetComponent<RectTransform>();
      if (rect == nullptr) continue;
      WalkState state;
      state.unit = static_cast<int>(u);
      state.camera = CameraOf(canvas);
      if (state.camera == nullptr && canvas.rootCanvas().renderMode() == RenderMode::WorldSpace) continue;  // nothing sees it
      if (state.camera != nullptr)  // a moved camera moves the canvas on the screen
        visualHash_ = Mix(Mix(visualHash_, state.camera->transform().worldChangeCount()),
                          Bits(state.camera->fieldOfView()) ^ (Bits(state.camera->aspect()) << 3));
      // The walk of a nested unit starts at its own canvas, so the groups above it are resolved
      // here.
      if (!canvas.isRootCanvas()) {
        const CanvasGroup::State groups = CanvasGroup::Resolve(*canvas.transform().parent());
        state.alpha = groups.alpha;
        state.blocks = groups.blocksRaycasts;
      }
      if (!canvas.isRootCanvas()) rect->ApplyToTransform();
      Walk(*rect, Rect{}, canvas, state, true);
    }
    // A new set of active children (or a text that changed its size) needs the layout first.
    if (laidOut || (structureHash_ == lastStructureHash_ && !layoutElementDirty_)) break;
  }
  lastStructureHash_ = structureHash_;
  stats_.laidOut = laidOut;
  stats_.graphics = static_cast<int>(items_.size());
  // When nothing changed, the batcher keeps its earlier list. The screen size counts because
  // off-screen runs are left out by it.
  if (meshesChanged_ || visualHash_ != lastVisualHash_ || screen != lastScreen_) {
    batcher_.Build(items_, screen);
    stats_.rebatched = true;
  }
  lastVisualHash_ = visualHash_;
  lastScreen_ = screen;
}

// The handles are checked first, since an object may have gone or been disabled after the pass
// that made the item.
bool UiSystem::Hit(const UiItem& item, Vector2 point) const {
  const Graphic* graphic = item.graphic.get();
  if (graphic == nullptr || !graphic->raycastTarget() || !item.blocksRaycasts || !graphic->isActiveAndEnabled()) return false;
  const GraphicRaycaster* raycaster = item.raycaster.get();
  if (raycaster == nullptr || !raycaster->isActiveAndEnabled()) return false;
  const Camera* camera = item.camera.get();
  if (camera == nullptr && item.worldSpace) return false;  // its camera is gone
  if (item.clipped && !item.clip.Contains(point)) return false;
  const RectTransform* rect = graphic->rectTransform();
  if (rect == nullptr) return false;
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  if (camera != nullptr)
    for (Vector3& c : corners) c = camera->WorldToScreenPoint(c);
  // Inside the quad (corners in order around it), whichever way it winds.
  float sign = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const Vector3 a = corners[i], b = corners[(i + 1) % 4];
    // The cross product's sign tells the side of the edge. For corners (0,0), (0,10), (10,10),
    // (10,0), the point (5,5) gives -50 on all four edges and is inside; (15,5) gives -150 on the
    // first and 50 on the third, so it is outside.
    const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    // A point exactly on an edge's line does not decide, so the border counts as inside.
    if (cross == 0.0f) continue;
    if (sign == 0.0f) sign = cross;
    else if ((cross > 0.0f) != (sign > 0.0f)) return false;
  }
  // Still zero when every edge gave zero, as for a rectangle shrunk to a point: no hit.
  return sign != 0.0f;
}

Graphic* UiSystem::Raycast(Vector2 point) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (Hit(*it, point)) return it->graphic.get();
  return nullptr;
}

// Each canvas that qualifies replaces the one before it, so the last in draw order remains. A
// canvas without an enabled state or a GraphicRaycaster is passed over and cannot cover the one
// asked about.
bool UiSystem::IsTopmost(const Canvas& canvas) const {
  if (!canvas.isActiveAndEnabled()) return false;
  // Draw order of every canvas that takes input: the units, and within a unit the hierarchy.
  const Canvas* top = nullptr;
  for (size_t u = 0; u < units_.size(); ++u) {
    Canvas* unit = units_[u].canvas;
    if (!unit->isActiveAndEnabled()) continue;
    found_.clear();
    unit->gameObject().GetComponentsInChildren(found_);
    for (Canvas* c : found_) {
      if (!c->isActiveAndEnabled() || c->GetComponent<GraphicRaycaster>() == nullptr) continue;
      if (c != unit && c->drawsOnItsOwn()) continue;  // its own unit
      top = c;
    }
  }
  return top == &canvas;
}

}  // namespace engine
