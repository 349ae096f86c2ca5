/*
 * Builds the obstacle burst effects in code from a table of looks. RegisterObstacleEffects
 * registers one template builder per row, and BuildEffect then fills a template's root with five
 * particle systems sharing the row's particles, plus a ParticlesVFX that holds the first system
 * and the sound.
 */
#include "game/race/obstacles/obstacle_effects.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/scalar.h"
#include "engine/math/quaternion.h"
#include "engine/render/particle_system.h"
#include "engine/resources/template.h"
#include "framework/vfx/particles_vfx.h"
#include "game/race/obstacles/particle_textures.h"

namespace game {
namespace {

struct EffectLook {
  const char* name;
  const char* sound;
  int particles;       // emitted over the burst
  float burst;         // seconds of emission
  float lifetime;      // seconds
  float speed;         // m/s, thrown up
  float size;          // metres
  engine::Color color;
  ParticleTexture shape;
};

constexpr EffectLook kEffects[] = {
    {"Explosion", "VFX/explosion", 60, 0.15f, 0.9f, 7.0f, 1.6f, {1.0f, 0.55f, 0.1f, 0.9f}, ParticleTexture::SoftDot},
    {"Sparks", "VFX/sparks", 40, 0.2f, 0.35f, 9.0f, 0.3f, {1.0f, 0.9f, 0.4f, 1.0f}, ParticleTexture::SparkStreak},
    {"Smoke", "VFX/smoke", 24, 0.6f, 1.6f, 1.5f, 2.0f, {0.35f, 0.35f, 0.35f, 0.6f}, ParticleTexture::SmokePuff},
    {"Debris", "VFX/debris", 30, 0.1f, 0.8f, 5.0f, 0.35f, {0.5f, 0.33f, 0.16f, 1.0f}, ParticleTexture::DebrisChunk},
    {"Dust", "VFX/dust", 30, 0.3f, 1.0f, 2.0f, 1.2f, {0.75f, 0.68f, 0.55f, 0.6f}, ParticleTexture::SmokePuff},
};

// A particle system emits along its forward only: a burst is a fountain straight up and a ring of
// sprays leaning out round it, all played with the first.
constexpr int kSprays = 5;
constexpr float kSprayLean = 40.0f;  // degrees from the vertical

engine::ParticleSystem& AddSpray(engine::GameObject& parent, const engine::Quaternion& localRotation, const EffectLook& look) {
  engine::GameObject* spray = engine::GameObject::Create("Particles", &parent.transform());
  spray->transform().SetLocalRotation(localRotation);
  // Integer division drops the remainder: Smoke's 24 particles over 5 sprays give 4 each, 20 in
  // all. The floor of 1 keeps a row with fewer than five particles emitting.
  const int particles = engine::Mathf::Max(1, look.particles / kSprays);
  auto* system = spray->AddComponent<engine::ParticleSystem>(particles);
  engine::ParticleSystem::MainModule& main = system->main();
  main.loop = false;
  main.playOnAwake = false;
  main.duration = look.burst;
  main.startLifetime = look.lifetime;
  main.startSpeed = look.speed;
  main.startSize = look.size;
  main.startColor = look.color;
  // Spreads the share over the burst: Explosion has 12 per spray over 0.15 s, so 80 per second. A
  // row therefore needs a burst above 0.
  system->emission().rateOverTime = static_cast<float>(particles) / look.burst;
  system->SetMaterial(ParticleMaterial(look.shape));
  return *system;
}

void BuildEffect(engine::GameObject& root, const EffectLook& look) {
  // Emits along its forward: up.
  engine::ParticleSystem& fountain = AddSpray(root, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f), look);
  for (int i = 1; i < kSprays; ++i) {
    // Counting from 1 leaves out the fountain, and dividing by kSprays - 1 spaces the other four
    // evenly at 90, 180, 270 and 360 degrees.
    const float around = 360.0f * static_cast<float>(i) / static_cast<float>(kSprays - 1);
    // As a child of the fountain the spray starts with its forward pointing up. The right-hand
    // rotation tips it off that axis first, then the left-hand one swings it round.
    AddSpray(fountain.gameObject(), engine::Quaternion::Euler(0.0f, 0.0f, around) * engine::Quaternion::Euler(kSprayLean, 0.0f, 0.0f),
             look);
  }
  auto* effect = root.AddComponent<framework::ParticlesVFX>();
  effect->m_ParticleSystem = &fountain;
  effect->soundOnPlay = look.sound;
}

}  // namespace

void RegisterObstacleEffects() {
  // A builder can run after this loop has ended; its captured reference stays valid because
  // kEffects has static storage.
  for (const EffectLook& look : kEffects)
    engine::Template::RegisterBuilder(std::string("VFX/") + look.name,
                                      [&look](engine::GameObject& root) { BuildEffect(root, look); });
}

}  // namespace game
