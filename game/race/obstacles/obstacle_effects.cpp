#include "game/race/obstacles/obstacle_effects.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/render/particle_system.h"
#include "engine/resources/template.h"
#include "framework/vfx/particles_vfx.h"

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
};

constexpr EffectLook kEffects[] = {
    {"Explosion", "VFX/explosion", 60, 0.15f, 0.9f, 7.0f, 1.6f, {1.0f, 0.55f, 0.1f, 0.9f}},
    {"Sparks", "VFX/sparks", 40, 0.2f, 0.35f, 9.0f, 0.15f, {1.0f, 0.9f, 0.4f, 1.0f}},
    {"Smoke", "VFX/smoke", 24, 0.6f, 1.6f, 1.5f, 2.0f, {0.35f, 0.35f, 0.35f, 0.6f}},
    {"Debris", "VFX/debris", 30, 0.1f, 0.8f, 5.0f, 0.35f, {0.5f, 0.33f, 0.16f, 1.0f}},
    {"Dust", "VFX/dust", 30, 0.3f, 1.0f, 2.0f, 1.2f, {0.75f, 0.68f, 0.55f, 0.6f}},
};

void BuildEffect(engine::GameObject& root, const EffectLook& look) {
  engine::GameObject* burst = engine::GameObject::Create("Particles", &root.transform());
  burst->transform().SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));  // emits along its forward: up
  auto* system = burst->AddComponent<engine::ParticleSystem>();
  engine::ParticleSystem::MainModule& main = system->main();
  main.loop = false;
  main.playOnAwake = false;
  main.duration = look.burst;
  main.startLifetime = look.lifetime;
  main.startSpeed = look.speed;
  main.startSize = look.size;
  main.startColor = look.color;
  main.maxParticles = look.particles;
  system->emission().rateOverTime = static_cast<float>(look.particles) / look.burst;
  auto* effect = root.AddComponent<framework::ParticlesVFX>();
  effect->m_ParticleSystem = system;
  effect->soundOnPlay = look.sound;
}

}  // namespace

void RegisterObstacleEffects() {
  for (const EffectLook& look : kEffects)
    engine::Template::RegisterBuilder(std::string("VFX/") + look.name,
                                      [&look](engine::GameObject& root) { BuildEffect(root, look); });
}

}  // namespace game
