/*
 * Paints the particle shapes in code and caches one texture and one material for each.
 * ParticleMaterial takes its image from ParticleTextureImage, which on a shape's first request has
 * Draw run Shade over the pixels. Shade yields an opacity and a grey brightness, with Smooth
 * giving the soft edges and Lumps the smoke's pattern.
 */
#include "game/race/obstacles/particle_textures.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/scalar.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"

namespace game {
namespace {

// Sizes both caches, which are indexed by the enum's value, so a new ParticleTexture shape needs
// this raised too.
constexpr int kShapes = 4;

float Smooth(float edge0, float edge1, float x) {
  const float t = engine::Mathf::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// Fixed lumps for the smoke: a hash of the cell, so every build draws the same puff.
float Lumps(float u, float v) {
  const auto hash = [](int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
  };
  // Maps -1..1 onto 0..6, six cells a side. Draw passes pixel centres, so both values are positive
  // and the cast below rounds down.
  const float x = (u + 1.0f) * 3.0f;
  const float y = (v + 1.0f) * 3.0f;
  const int cx = static_cast<int>(x);
  const int cy = static_cast<int>(y);
  const float fx = Smooth(0.0f, 1.0f, x - static_cast<float>(cx));
  const float fy = Smooth(0.0f, 1.0f, y - static_cast<float>(cy));
  const float bottom = engine::Mathf::Lerp(hash(cx, cy), hash(cx + 1, cy), fx);
  const float top = engine::Mathf::Lerp(hash(cx, cy + 1), hash(cx + 1, cy + 1), fx);
  return engine::Mathf::Lerp(bottom, top, fy);
}

// Opacity and brightness at (u, v) in -1..1 across the texture.
void Shade(ParticleTexture shape, float u, float v, float& alpha, float& light) {
  const float r = std::sqrt(u * u + v * v);
  light = 1.0f;
  switch (shape) {
    case ParticleTexture::SoftDot: {
      const float fall = engine::Mathf::Clamp01(1.0f - r * r);
      alpha = fall * fall;
      break;
    }
    case ParticleTexture::SparkStreak:  // a thin bright line along v, fading to its ends
      alpha = Smooth(0.22f, 0.0f, std::fabs(u)) * Smooth(1.0f, 0.3f, std::fabs(v));
      break;
    case ParticleTexture::SmokePuff:
      // Lumps lies in 0..1, so it scales the round falloff by 0.55 to 1. The brightness swaps u
      // and v to get a pattern unlike the opacity's.
      alpha = Smooth(1.0f, 0.35f, r) * (0.55f + 0.45f * Lumps(u, v));
      light = 0.8f + 0.2f * Lumps(v, u);
      break;
    case ParticleTexture::DebrisChunk: {  // a jagged solid lump, lit from the top left
      const float angle = std::atan2(v, u);
      // The two waves keep the edge between 0.42 and 0.82, so the lump stays clear of the
      // texture's border.
      const float edge = 0.62f + 0.12f * std::sin(angle * 5.0f) + 0.08f * std::sin(angle * 3.0f + 1.0f);
      alpha = r < edge ? 1.0f : 0.0f;
      light = engine::Mathf::Clamp01(0.75f + 0.35f * (v - u) * 0.5f);
      break;
    }
  }
}

std::shared_ptr<engine::Texture2D> Draw(ParticleTexture shape) {
  auto texture = std::make_shared<engine::Texture2D>(kParticleTextureSize, kParticleTextureSize);
  texture->wrapMode = engine::TextureWrapMode::Clamp;
  for (int y = 0; y < kParticleTextureSize; ++y) {
    for (int x = 0; x < kParticleTextureSize; ++x) {
      // Samples pixel centres: column 0 gives -0.96875 and column 31 gives 0.96875, symmetric
      // about the middle.
      const float u = (static_cast<float>(x) + 0.5f) / kParticleTextureSize * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / kParticleTextureSize * 2.0f - 1.0f;
      float alpha = 0.0f;
      float light = 1.0f;
      Shade(shape, u, v, alpha, light);
      texture->SetPixel(x, y, engine::Color32::From({light, light, light, alpha}));
    }
  }
  texture->Apply();
  return texture;
}

}  // namespace

const std::shared_ptr<engine::Texture2D>& ParticleTextureImage(ParticleTexture shape) {
  static std::array<std::shared_ptr<engine::Texture2D>, kShapes> textures;
  std::shared_ptr<engine::Texture2D>& texture = textures[static_cast<size_t>(shape)];
  if (texture == nullptr) texture = Draw(shape);
  return texture;
}

const std::shared_ptr<engine::Material>& ParticleMaterial(ParticleTexture shape) {
  static std::array<std::shared_ptr<engine::Material>, kShapes> materials;
  std::shared_ptr<engine::Material>& material = materials[static_cast<size_t>(shape)];
  if (material == nullptr) {
    material = std::make_shared<engine::Material>("Transparent");
    material->SetName("Particles");
    material->SetMainTexture(ParticleTextureImage(shape));
  }
  return material;
}

}  // namespace game
