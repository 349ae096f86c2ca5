#pragma once
// Flips a renderer on and off: visible for activityTime, hidden for inactivityTime, on the
// Animations layer. The overshoot of each phase is carried into the next. A destroyed renderer ends
// the blinking: the layer drops the blinker on its next walk.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "framework/update/updatable.h"

namespace framework {

class RendererBlinker : public engine::Component, public IUpdatable {
 public:
  // Nothing when already blinking (the phase timer is kept).
  void StartBlinking();
  // The renderer stays as it is.
  void Stop();
  bool IsBlinking() const { return isActive; }

  bool CanBeRemovedFromUpdate() const override { return !isActive; }
  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("rendererComponent", rendererComponent);
    v("activityTime", activityTime);
    v("inactivityTime", inactivityTime);
    v("stopOnDisable", stopOnDisable);
  }

  engine::Ref<engine::Renderer> rendererComponent;
  float activityTime = 0.0f;
  float inactivityTime = 0.0f;
  bool stopOnDisable = true;

 protected:
  void OnDisable() override;

 private:
  float timer = 0.0f;
  bool isActive = false;
};

}  // namespace framework
