#pragma once
// A two-pass radial blur over the camera's picture (speed feel): the picture is blurred towards
// its middle at 1/blurDownSample of the screen in two small textures, then laid over the sharp
// picture. Enabled exactly while its power is at least 0.001.
#include <limits>
#include <memory>

#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace game {

class RadialBlur_2 final : public engine::ImageEffect {
 public:
  std::shared_ptr<engine::Material> material;
  float effectPower = 1.0f;
  int blurDownSample = 40;
  engine::FilterMode blurTextureFilterMode = engine::FilterMode::Bilinear;
  int firstPassSamples = 8;
  float firstPassEffectAmount = 0.3f;
  float firstPassRadius = 0.15f;
  int secondPassSamples = 8;
  float secondPassEffectAmount = 0.6f;
  float secondPassRadius = 0.15f;

  void SetEffectPower(float power);
  // The blur textures' size for a screen: screen / blurDownSample, a downsample below 1 taken as 1
  // and at least one pixel each way.
  static void BlurTextureSize(int screenWidth, int screenHeight, int downSample, int& width, int& height);

  void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                     const std::shared_ptr<engine::RenderTexture>& destination, engine::ImageEffectContext& context) override;

  template <class V>
  void visit(V& v) {
    v("effectPower", effectPower);
    v("blurDownSample", blurDownSample);
    v("firstPassSamples", firstPassSamples);
    v("firstPassEffectAmount", firstPassEffectAmount);
    v("firstPassRadius", firstPassRadius);
    v("secondPassSamples", secondPassSamples);
    v("secondPassEffectAmount", secondPassEffectAmount);
    v("secondPassRadius", secondPassRadius);
  }

 protected:
  // Makes the blur material when the template gave none.
  void OnCreate() override;

 private:
  // A downsample the screen cannot take is logged once per value.
  void CheckDownSample(int screenWidth, int screenHeight);
  int checkedDownSample_ = std::numeric_limits<int>::min();  // none checked yet
};

}  // namespace game
