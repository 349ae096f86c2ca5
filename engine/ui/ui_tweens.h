#pragma once
// Tween shortcuts for UI values, bound to their component (a destroyed one stops its tween
// silently). Scale is the Transform's: Tweens::Scale(rect.transform(), ...).
//
//   UiTweens::AnchorPos(icon, target, 0.4f).OnComplete([&] { ReturnToPool(icon); });
//   UiTweens::Alpha(group, 0.0f, 0.2f).SetUnscaledTime(true);
#include "engine/anim/tween.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

struct UiTweens {
  static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
  static Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);
  // Swings the size delta out by `punch` and back (see Tweens::Punch).
  static Tween PunchSize(RectTransform& rect, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  static Tween ColorTo(Graphic& graphic, Color end, float duration);
  // Only the alpha of the graphic's colour changes.
  static Tween Alpha(Graphic& graphic, float end, float duration);
  static Tween Alpha(CanvasGroup& group, float end, float duration);
};

// Lets the animator's clips drive UI values: "CanvasGroup.alpha", "Graphic.color.r/g/b/a" and
// "RectTransform.anchoredPosition.x/y", "RectTransform.sizeDelta.x/y". Call once at start-up,
// before animators bind their controllers; calling again changes nothing.
void RegisterUiClipProperties();

}  // namespace engine
