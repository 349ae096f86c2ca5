/*
 * Blends a renderer's colour to the blink colour and back in two phases of equal length. Start
 * stores the settings of the run and joins the Animations layer; each tick advances one timer,
 * whose expiry turns the direction round. A run without loop ends through Stop after the way back.
 */
#include "framework/animations/material_color_blink_animation.h"

#include "engine/render/material.h"
#include "framework/update/update_layer_extensions.h"

namespace framework {

void MaterialColorBlinkAnimation::Start(engine::Color newDefaultColor, engine::Color newBlinkColor,
                                        float newColorChangeTime, int newColorPropertyID, bool multiplyColor,
                                        bool newLoop) {
  loop = newLoop;
  colorPropertyID = newColorPropertyID;
  defaultColor = newDefaultColor;
  colorChangeTime = newColorChangeTime;
  blinkColor = multiplyColor ? newDefaultColor * newBlinkColor : newBlinkColor;
  colorChangeTimer = 0.0f;
  isLerpingToBlinkColor = true;
  AddToUpdate(*this, EUpdateLayer::Animations);
  isStarted = true;
}

void MaterialColorBlinkAnimation::Start(engine::Color newBlinkColor, float newColorChangeTime, int newColorPropertyID,
                                        bool multiplyColor, bool newLoop) {
  const std::shared_ptr<engine::Material> material = renderer->sharedMaterial();
  // Without a shared material the default colour is a default-constructed Color, and Stop will
  // write that back.
  const engine::Color materialColor = material ? material->GetColor(newColorPropertyID) : engine::Color{};
  Start(materialColor, newBlinkColor, newColorChangeTime, newColorPropertyID, multiplyColor, newLoop);
}

void MaterialColorBlinkAnimation::Stop() {
  if (!isStarted) return;
  isStarted = false;
  RemoveFromUpdate(*this, EUpdateLayer::Animations);
  // UpdateObject also comes here when the renderer is destroyed; WriteColor needs a live one, so
  // the restore is skipped.
  if (renderer) WriteColor(defaultColor);
}

void MaterialColorBlinkAnimation::UpdateObject(float deltaTime) {
  if (!renderer) {
    Stop();
    return;
  }
  colorChangeTimer += deltaTime;
  if (colorChangeTimer > colorChangeTime) {
    // Subtracting keeps the overshoot: with a change time of 0.5 and a timer at 0.6, the next
    // phase starts at 0.1.
    colorChangeTimer -= colorChangeTime;
    // Taken before the flip, so it is true only if the phase that just ended was the way back.
    const bool blinkDone = !isLerpingToBlinkColor;
    isLerpingToBlinkColor = !isLerpingToBlinkColor;
    if (blinkDone && !loop) {
      Stop();
      return;
    }
  }
  const float toBlink = engine::Mathf::Clamp01(colorChangeTimer / colorChangeTime);
  // At 0.1 of 0.5, toBlink is 0.2: the weight of the blink colour is 0.2 on the way out and 0.8 on
  // the way back.
  WriteColor(engine::Color::Lerp(defaultColor, blinkColor, isLerpingToBlinkColor ? toBlink : 1.0f - toBlink));
}

void MaterialColorBlinkAnimation::WriteColor(engine::Color color) {
  engine::Renderer& target = renderer.Checked();
  // The block is filled from the renderer first, so writing it back keeps the other properties set
  // there.
  target.GetPropertyBlock(materialPropertyBlock);
  materialPropertyBlock.SetColor(colorPropertyID, color);
  target.SetPropertyBlock(materialPropertyBlock);
}

}  // namespace framework
