/*
 * Two ways to move a texture and its colour. TileMove picks a material once in Start; after that
 * each LateUpdate tick reads the material's tiling and colour back, works out the next values and
 * writes them to the same material, so the material itself carries state between ticks.
 * UVScrollAnimation keeps its own offset instead and needs SetTarget before its updates have any
 * effect.
 */
#include "game/flow/scene/material_animations.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/render/shader.h"
#include "framework/update/update_layer_extensions.h"

namespace game {
namespace {

// Takes the fraction in double before narrowing, so the scroll stays smooth when the running time
// is large.
float RepeatOne(double x) { return static_cast<float>(x - std::floor(x)); }

}  // namespace

void TileMove::Start() {
  mainTexturePropertyID = engine::Shader::PropertyToID(TileShaderMapName);
  colorPropertyID = engine::Shader::PropertyToID(ShaderColorName);
  rend = gameObject().GetComponent<engine::MeshRenderer>();
  engine::MeshRenderer* renderer = rend.get();
  if (renderer == nullptr) return;
  const auto& own = renderer->materials();
  // Leaving here keeps mat empty, which makes every later Tick a no-op.
  if (MaterialID < 0 || static_cast<size_t>(MaterialID) >= own.size()) return;
  own[static_cast<size_t>(MaterialID)]->SetColor(colorPropertyID, engine::Color::HSVToRGB(hue, sat, bri));
  mat = Uniqueparam ? own[static_cast<size_t>(MaterialID)] : renderer->sharedMaterials()[static_cast<size_t>(MaterialID)];
}

void TileMove::OnEnable() {
  // The flag pairs each add with one remove, however often the callbacks come.
  if (inLayer_) return;
  framework::AddToUpdate(framework::EUpdateLayer::LateUpdate, this);
  inLayer_ = true;
}

void TileMove::OnDisable() {
  if (!inLayer_) return;
  framework::RemoveFromUpdate(framework::EUpdateLayer::LateUpdate, this);
  inLayer_ = false;
}

void TileMove::UpdateObject(float) { Tick(engine::Time::time()); }

void TileMove::Tick(double t) {
  if (!mat) return;
  // The fraction is taken of the absolute speed and the sign put back after: at t = 10 and speed
  // -0.25, 2.5 gives 0.5, then -0.5.
  const float u = RepeatOne(t * std::fabs(SpeedUV.x)) * engine::Mathf::Sign(SpeedUV.x);
  const float v = RepeatOne(t * std::fabs(SpeedUV.y)) * engine::Mathf::Sign(SpeedUV.y);
  engine::Vector4 st = mat->GetVector(engine::Shader::PropertyToID(TileShaderMapName + "_ST"));
  // A tiling of zero on both axes would stretch a single texel over the whole surface, so it
  // counts as 1.
  if (st.x == 0.0f && st.y == 0.0f) st.x = st.y = 1.0f;
  mat->SetVector(engine::Shader::PropertyToID(TileShaderMapName + "_ST"), {st.x, st.y, u, v});
  const engine::Color current = mat->GetColor(colorPropertyID);
  if (RandomColor) {
    engine::Color::RGBToHSV(current, hue, sat, bri);
    // Advances per tick, not per second: a ChangeColorSpeed of 10 adds 0.001, about 1000 ticks for
    // a full round of hues.
    hue += ChangeColorSpeed * ColorChangeSpeedMultiplier;
    if (hue >= 1.0f) hue = 0.0f;
  } else {
    engine::Color::RGBToHSV(current, hue, sat, bri);
    engine::Color::RGBToHSV(Color_1, hue1, sat1, bri1);
    engine::Color::RGBToHSV(Color_2, hue2, sat2, bri2);
    min = std::min(hue1, hue2);
    max = std::max(hue1, hue2);
    // Swings between the two hues, whichever colour holds the lower one; saturation and brightness
    // stay those of the material. With hues 0.2 and 0.6, speed 10 and t = 5, PingPong gives 0.5
    // and the hue is 0.4.
    hue = min + (max - min) * engine::Mathf::PingPong(static_cast<float>(t * ChangeColorSpeed * 0.01), 1.0f);
  }
  engine::Color next = engine::Color::HSVToRGB(hue, sat, bri);
  // HSV carries no alpha, so the material's own is put back.
  next.a = current.a;
  mat->SetColor(colorPropertyID, next);
}

void UVScrollAnimation::SetTarget(int propertyID, engine::MeshRenderer& renderer) {
  texturePropertyID = propertyID;
  meshRenderer = &renderer;
  // Starts from the shared material's vector, so its x and y pass unchanged into the property
  // block while z and w scroll.
  if (auto shared = renderer.sharedMaterial()) currentOffset = shared->GetVector(propertyID);
}

void UVScrollAnimation::AddToUpdate(framework::EUpdateLayer layer) {
  // Kept because OnDestroy must remove the scroll from the same layer.
  layer_ = layer;
  framework::AddToUpdate(*this, layer);
}

void UVScrollAnimation::OnDestroy() {
  if (IsRegistered()) framework::RemoveFromUpdate(*this, layer_);
}

void UVScrollAnimation::UpdateObject(float deltaTime) {
  engine::MeshRenderer* renderer = meshRenderer.get();
  if (renderer == nullptr) return;
  // Reads the renderer's block first, so values set there by others survive the write below.
  renderer->GetPropertyBlock(materialPropertyBlock);
  currentOffset.z = engine::Mathf::Repeat(currentOffset.z + scrollSpeed.x * deltaTime, 1.0f);
  currentOffset.w = engine::Mathf::Repeat(currentOffset.w + scrollSpeed.y * deltaTime, 1.0f);
  materialPropertyBlock.SetVector(texturePropertyID, currentOffset);
  renderer->SetPropertyBlock(materialPropertyBlock);
}

}  // namespace game
