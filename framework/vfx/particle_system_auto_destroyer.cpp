/*
 * Finds the particle system on its own object and ends its emission; an object without one is left
 * alone.
 */
#include "framework/vfx/particle_system_auto_destroyer.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace framework {

void ParticleSystemAutoDestroyer::OnCreate() {
  if (auto* system = gameObject().GetComponent<engine::ParticleSystem>())
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

}  // namespace framework
