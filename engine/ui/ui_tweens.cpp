/*
 * Builds tweens from a getter, a setter and an end value on a live UI component, and binds each
 * one to that component through SetTarget. The second half serves animation clips: every
 * registered property name maps to a function that finds the component on a game object and writes
 * one float into it. Where that float is one channel of a colour or one axis of a vector, the
 * whole value is read, the part replaced and the result set back, so the other parts keep what
 * they hold at that moment.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/anim/clip_properties.h"
#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The captured raw pointers are safe: the target binding kills the tween before a step could
// reach a destroyed component.
Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 end, float duration) {
  RectTransform* r = &rect;
  return Tweens::To([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, end, duration)
      .SetTarget(rect);
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 end, float duration) {
  RectTransform* r = &rect;
  return Tweens::To([r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, end, duration).SetTarget(rect);
}

Tween UiTweens::PunchSize(RectTransform& rect, Vector2 punch, float duration, int vibrato, float elasticity) {
  RectTransform* r = &rect;
  return Tweens::Punch([r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, punch, duration, vibrato,
                       elasticity)
      .SetTarget(rect);
}

Tween UiTweens::ColorTo(Graphic& graphic, Color end, float duration) {
  Graphic* g = &graphic;
  return Tweens::To([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration).SetTarget(graphic);
}

// Reads the colour again at each step instead of capturing it at the start, so changes made to
// red, green or blue while the tween runs survive. A ColorTo on the same graphic writes alpha as
// well, so with both running the later write stands.
Tween UiTweens::Alpha(Graphic& graphic, float end, float duration) {
  Graphic* g = &graphic;
  return Tweens::To([g] { return g->color().a; },
                    [g](float a) {
                      Color c = g->color();
                      c.a = a;
                      g->SetColor(c);
                    },
                    end, duration)
      .SetTarget(graphic);
}

Tween UiTweens::Alpha(CanvasGroup& group, float end, float duration) {
  CanvasGroup* g = &group;
  return Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, end, duration).SetTarget(group);
}

namespace {

// An object without a T is skipped silently. Callers name T explicitly, since it can't be deduced
// from the arguments.
template <typename T, typename Write>
void Set(GameObject& object, Write&& write) {
  if (T* component = object.GetComponent<T>()) write(*component);
}

void GraphicChannel(GameObject& object, int channel, float value) {
  Set<Graphic>(object, [&](Graphic& g) {
    Color c = g.color();
    (channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a) = value;
    g.SetColor(c);
  });
}

// Axis 0 is x, any other y. With `size` true, axis 1 and value 40, a size delta of (100, 20)
// becomes (100, 40).
void RectVector(GameObject& object, bool size, int axis, float value) {
  Set<RectTransform>(object, [&](RectTransform& r) {
    Vector2 v = size ? r.sizeDelta() : r.anchoredPosition();
    (axis == 0 ? v.x : v.y) = value;
    size ? r.SetSizeDelta(v) : r.SetAnchoredPosition(v);
  });
}

}  // namespace

void RegisterUiClipProperties() {
  ClipProperties::Register("CanvasGroup.alpha",
                           [](GameObject& o, float v) { Set<CanvasGroup>(o, [&](CanvasGroup& g) { g.SetAlpha(v); }); });
  ClipProperties::Register("Graphic.color.r", [](GameObject& o, float v) { GraphicChannel(o, 0, v); });
  ClipProperties::Register("Graphic.color.g", [](GameObject& o, float v) { GraphicChannel(o, 1, v); });
  ClipProperties::Register("Graphic.color.b", [](GameObject& o, float v) { GraphicChannel(o, 2, v); });
  ClipProperties::Register("Graphic.color.a", [](GameObject& o, float v) { GraphicChannel(o, 3, v); });
  ClipProperties::Register("RectTransform.anchoredPosition.x", [](GameObject& o, float v) { RectVector(o, false, 0, v); });
  ClipProperties::Register("RectTransform.anchoredPosition.y", [](GameObject& o, float v) { RectVector(o, false, 1, v); });
  ClipProperties::Register("RectTransform.sizeDelta.x", [](GameObject& o, float v) { RectVector(o, true, 0, v); });
  ClipProperties::Register("RectTransform.sizeDelta.y", [](GameObject& o, float v) { RectVector(o, true, 1, v); });
}

}  // namespace engine
