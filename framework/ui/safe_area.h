#pragma once
// Keeping screens clear of notches: a fitter anchors its rectangle to the screen's safe area, and
// a compensator moves a dependent rectangle by what the fitter took away (a header that should
// still reach under the notch).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "framework/events/game_event.h"

namespace engine {
class RectTransform;
}

namespace framework {

class SafeAreaBaseBehaviour : public engine::Component {
 public:
  engine::RectTransform& RectTransform();
  virtual void Refresh() = 0;
  // Refreshes unless the platform gave no safe area (all zero).
  void RefreshInternal();
  static engine::Rect GetSafeArea();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Routine RefreshNextFrame();
  void OnDimensionsChanged();

  engine::RectTransform* rectTransform = nullptr;
  engine::Event<>::Token dimensionsToken = 0;
};

class SafeAreaFitter : public SafeAreaBaseBehaviour {
 public:
  GameEvent<> Refreshed;
  bool ignoreBottom = false;
  bool ignoreSides = false;
  // The anchors are never tighter than these: by default the sides stay at 0 and 1.
  engine::Vector2 minAnchorRestriction{0.0f, 1.0f};
  engine::Vector2 maxAnchorRestriction{1.0f, 0.0f};

  void Refresh() override;

  template <class V>
  void visit(V& v) {
    v("ignoreBottom", ignoreBottom);
    v("ignoreSides", ignoreSides);
    v("minAnchorRestriction", minAnchorRestriction);
    v("maxAnchorRestriction", maxAnchorRestriction);
  }
};

enum class SafeAreaCompensationMode : uint8_t { None = 0, Top = 1, Bottom = 2 };

class SafeAreaCompensator : public engine::Component {
 public:
  engine::Ref<SafeAreaFitter> safeAreaFitter;
  SafeAreaCompensationMode compensationMode = SafeAreaCompensationMode::Top;

  void Refresh();

  template <class V>
  void visit(V& v) {
    v("safeAreaFitter", safeAreaFitter);
    v("compensationMode", compensationMode);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::RectTransform* rectTransform = nullptr;
  bool isInitialized = false;
  engine::Vector2 initOffsetMin;
  engine::Vector2 initOffsetMax;
  engine::Vector2 initAnchoredPosition;
};

}  // namespace framework
