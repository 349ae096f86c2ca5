/*
 * Stateless queries and commands that work directly on the engine components they are handed.
 */
#include "framework/utils/engine_component_extensions.h"

#include <algorithm>
#include <cctype>

#include "engine/render/particle_system.h"

namespace framework {

engine::Canvas* GetFirstRootCanvasInParent(const engine::Transform& transform) {
  for (const engine::Transform* t = &transform; t != nullptr; t = t->parent())
    for (engine::Canvas* canvas : t->gameObject().GetComponents<engine::Canvas>())
      if (canvas->isRootCanvas()) return canvas;
  return nullptr;
}

bool IsAnimationClipCurrentlyPlaying(const engine::Animator& animator, std::string_view animClipName, int layerIndex) {
  // A layer out of range answers false before the animator is asked for its clip.
  if (layerIndex < 0 || layerIndex >= animator.layerCount()) return false;
  const std::string& playing = animator.GetCurrentClipName(layerIndex);
  // Both ranges are bounded, so lengths must match too: "Run" does not equal "RunFast".
  return std::equal(playing.begin(), playing.end(), animClipName.begin(), animClipName.end(), [](char a, char b) {
    // tolower is undefined for negative values, which a plain char can hold.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

void PlayAnimationAndUpdateAnimator(engine::Animator& animator, int stateNameHash) {
  animator.Play(stateNameHash, 0);
  // A zero step evaluates the new state now, without advancing its time.
  animator.Update(0.0f);
}

void DisableParticlesEmission(const engine::GameObject& object) {
  for (engine::ParticleSystem* system : object.GetComponentsInChildren<engine::ParticleSystem>(true))
    system->emission().enabled = false;
}

}  // namespace framework
