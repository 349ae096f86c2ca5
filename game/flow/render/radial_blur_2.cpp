/*
 * Blurs the camera's picture twice at low resolution and combines the result with the sharp
 * source. SetEffectPower decides whether the effect is enabled and scales both blur passes. In
 * OnRenderImage the first pass reads the source, the second reads the first, and material pass 1
 * writes the destination. All passes share one material, so its values must be set just before
 * each draw.
 */
#include "game/flow/render/radial_blur_2.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/render/shader.h"

namespace game {
namespace {

struct Ids {
  int sourceTexture = engine::Shader::PropertyToID("_SourceTexture");
  int samples = engine::Shader::PropertyToID("_Samples");
  int effectAmount = engine::Shader::PropertyToID("_EffectAmount");
  int radius = engine::Shader::PropertyToID("_Radius");
};
const Ids& ShaderIds() {
  static const Ids ids;
  return ids;
}

}  // namespace

void RadialBlur_2::OnCreate() {
  if (material == nullptr) material = std::make_shared<engine::Material>("RadialBlur");
}

// Switches the component itself, so a power of 0 disables it and a later 0.5 brings it back.
void RadialBlur_2::SetEffectPower(float power) {
  effectPower = power;
  SetEnabled(power >= 0.001f);
}

void RadialBlur_2::BlurTextureSize(int screenWidth, int screenHeight, int downSample, int& width, int& height) {
  // Guards the division against zero. A 1920x1080 screen at the default 40 gives 48x27, and a 30
  // pixel side would give 0, which is raised to 1.
  const int d = std::max(downSample, 1);
  width = std::max(screenWidth / d, 1);
  height = std::max(screenHeight / d, 1);
}

void RadialBlur_2::CheckDownSample(int screenWidth, int screenHeight) {
  // Remembering the last value keeps a bad setting from being logged every frame; the starting
  // value lets the first frame be checked.
  if (blurDownSample == checkedDownSample_) return;
  checkedDownSample_ = blurDownSample;
  if (blurDownSample < 1 || blurDownSample > std::min(screenWidth, screenHeight))
    engine::Log::Error(engine::Format(
        "[RadialBlur_2] blurDownSample {0} doesn't fit a {1}x{2} screen; the blur textures are kept at 1 pixel or more.",
        blurDownSample, screenWidth, screenHeight));
}

void RadialBlur_2::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                 const std::shared_ptr<engine::RenderTexture>& destination,
                                 engine::ImageEffectContext& context) {
  // The picture must still reach the destination when there is nothing to blur, hence the plain
  // copy. effectPower is a public field, so it can be low while the component is enabled.
  if (material == nullptr || effectPower <= 0.001f) {
    context.Blit(source, destination);
    return;
  }
  const int screenWidth = context.screenWidth(), screenHeight = context.screenHeight();
  CheckDownSample(screenWidth, screenHeight);
  int w = 0, h = 0;
  BlurTextureSize(screenWidth, screenHeight, blurDownSample, w, h);
  const Ids& ids = ShaderIds();

  // Both passes blur into a small texture of their own with their settings and material pass 0.
  auto blurPass = [&](const std::shared_ptr<engine::RenderTexture>& from, const char* name, int samples, float amount,
                      float radius) {
    std::shared_ptr<engine::RenderTexture> into = context.GetTemporary(w, h, 0, blurTextureFilterMode, name);
    material->SetFloat(ids.samples, static_cast<float>(samples));
    // At power 0.5 the default amounts 0.3 and 0.6 become 0.15 and 0.3; the radius and sample
    // count do not depend on power.
    material->SetFloat(ids.effectAmount, amount * effectPower);
    material->SetFloat(ids.radius, radius);
    context.Blit(from, into, material.get(), 0);
    return into;
  };
  const std::shared_ptr<engine::RenderTexture> first = blurPass(
      source, "RadialBlur_DownSampleRT_FirstPass", firstPassSamples, firstPassEffectAmount, firstPassRadius);
  const std::shared_ptr<engine::RenderTexture> second = blurPass(
      first, "RadialBlur_DownSampleRT_SecondPass", secondPassSamples, secondPassEffectAmount, secondPassRadius);

  // The blurred picture is the input of this draw, so the sharp one has to come in as a separate
  // texture.
  material->SetTexture(ids.sourceTexture, source);
  context.Blit(second, destination, material.get(), 1);
  // The material must not keep the camera's picture alive past the frame.
  material->SetTexture(ids.sourceTexture, nullptr);

  // Both textures are held until here, since the second pass reads the first and the last draw
  // reads the second.
  context.ReleaseTemporary(second);
  context.ReleaseTemporary(first);
}

}  // namespace game
