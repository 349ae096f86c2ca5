#pragma once
// Blinks one colour property of a renderer through its property block: default -> blink -> default,
// once or in a loop. It leaves the Animations layer through Stop, which it calls itself once the
// renderer has been destroyed; destroyed itself, it drops out of the layer (its lifetime).
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"
#include "framework/update/updatable.h"

namespace framework {

class MaterialColorBlinkAnimation : public IRegisterableUpdatable {
 public:
  explicit MaterialColorBlinkAnimation(engine::Renderer* renderer) : renderer(renderer) {}
  MaterialColorBlinkAnimation(const MaterialColorBlinkAnimation&) = delete;
  MaterialColorBlinkAnimation& operator=(const MaterialColorBlinkAnimation&) = delete;

  // With multiplyColor the blink colour is defaultColor x blinkColor, component by component.
  void Start(engine::Color defaultColor, engine::Color blinkColor, float colorChangeTime, int colorPropertyID,
             bool multiplyColor, bool loop);
  // The default colour is that property of the renderer's shared material.
  void Start(engine::Color blinkColor, float colorChangeTime, int colorPropertyID, bool multiplyColor, bool loop);
  // Writes the default colour back.
  void Stop();
  bool IsStarted() const { return isStarted; }

  bool IsRegistered() const override { return isRegistered; }
  void SetIsRegistered(bool registered) override { isRegistered = registered; }
  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;
  std::shared_ptr<const UpdatableLife> Life() const override { return lifetime.life(); }

 private:
  void WriteColor(engine::Color color);

  engine::Ref<engine::Renderer> renderer;
  engine::MaterialPropertyBlock materialPropertyBlock;
  int colorPropertyID = 0;
  engine::Color defaultColor;
  engine::Color blinkColor;
  float colorChangeTime = 0.0f;
  float colorChangeTimer = 0.0f;
  bool isLerpingToBlinkColor = false;
  bool isStarted = false;
  bool loop = false;
  bool isRegistered = false;
  UpdatableLifetime lifetime;
};

}  // namespace framework
