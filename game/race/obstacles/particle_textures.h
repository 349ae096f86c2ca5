#pragma once
// The shapes of the effects' particles, drawn into small textures the first time an effect needs
// one: white, shaped by their alpha, so each particle's colour tints them.
#include <memory>

namespace engine {
class Material;
struct Texture2D;
}  // namespace engine

namespace game {

enum class ParticleTexture : int { SoftDot = 0, SparkStreak = 1, SmokePuff = 2, DebrisChunk = 3 };

inline constexpr int kParticleTextureSize = 32;

// Made on first use and kept; every later call returns the same one.
const std::shared_ptr<engine::Texture2D>& ParticleTextureImage(ParticleTexture shape);
// A transparent material showing the texture, shared by every effect that uses the shape.
const std::shared_ptr<engine::Material>& ParticleMaterial(ParticleTexture shape);

}  // namespace game
