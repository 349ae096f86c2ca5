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

void RadialBlur_2::SetEffectPower(float power) {
  effectPower = power;
  SetEnabled(power >= 0.001f);
}

void RadialBlur_2::BlurTextureSize(int screenWidth, int screenHeight, int downSample, int& width, int& height) {
  const int d = std::max(downSample, 1);
  width = std::max(screenWidth / d, 1);
  height = std::max(screenHeight / d, 1);
}

void RadialBlur_2::CheckDownSample(int screenWidth, int screenHeight) {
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
  if (material == nullptr || effectPower <= 0.001f) {
    context.Blit(source, destination);
    return;
  }
  const int screenWidth = context.screenWidth(), screenHeight = context.screenHeight();
  CheckDownSample(screenWidth, screenHeight);
  int w = 0, h = 0;
  BlurTextureSize(screenWidth, screenHeight, blurDownSample, w, h);
  const Ids& ids = ShaderIds();

  std::shared_ptr<engine::RenderTexture> first =
      context.GetTemporary(w, h, 0, blurTextureFilterMode, "RadialBlur_DownSampleRT_FirstPass");
  material->SetFloat(ids.samples, static_cast<float>(firstPassSamples));
  material->SetFloat(ids.effectAmount, firstPassEffectAmount * effectPower);
  material->SetFloat(ids.radius, firstPassRadius);
  context.Blit(source, first, material.get(), 0);

  std::shared_ptr<engine::RenderTexture> second =
      context.GetTemporary(w, h, 0, blurTextureFilterMode, "RadialBlur_DownSampleRT_SecondPass");
  material->SetFloat(ids.samples, static_cast<float>(secondPassSamples));
  material->SetFloat(ids.effectAmount, secondPassEffectAmount * effectPower);
  material->SetFloat(ids.radius, secondPassRadius);
  context.Blit(first, second, material.get(), 0);

  material->SetTexture(ids.sourceTexture, source);
  context.Blit(second, destination, material.get(), 1);
  // The material must not keep the camera's picture alive past the frame.
  material->SetTexture(ids.sourceTexture, nullptr);

  context.ReleaseTemporary(second);
  context.ReleaseTemporary(first);
}

}  // namespace game
