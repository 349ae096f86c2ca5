#pragma once
// Fades a car's neon underglow as the car leaves the road: the higher, the fainter.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "engine/render/renderer.h"

namespace game {

class CarActor;

class CarNeonHandler : public engine::Component {
 public:
  engine::Ref<CarActor> Car;
  float maxHeight = 1.0f;  // metres above the road where the fade ends
  // From height / maxHeight (0..1) to a factor on the neon's own alpha.
  engine::AnimationCurve heightToAlphaCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

  engine::Renderer* NeonRend() const { return neonRend.get(); }
  // Remembers the renderer's material alpha as the alpha on the ground.
  void SetNeonRend(engine::Renderer* renderer);
  float OnGroundAlpha() const { return onGroundAlpha; }

  // The neon's colour for a car this high above the road; nothing without a neon.
  void ApplyHeightAboveRoad(float heightAboveRoad);

  template <class V>
  void visit(V& v) {
    v("Car", Car);
    v("maxHeight", maxHeight);
    v("heightToAlphaCurve", heightToAlphaCurve);
    v("neonRend", neonRend);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Renderer> neonRend;
  float onGroundAlpha = -1.0f;
};

}  // namespace game
