#pragma once
// Helpers over the engine's canvas, animator and particle components.
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace framework {

// The nearest canvas in the transform's parents (itself included) that is a root canvas; null when none.
engine::Canvas* GetFirstRootCanvasInParent(const engine::Transform& transform);

// True when the clip playing on that animator layer has this name, ignoring case.
bool IsAnimationClipCurrentlyPlaying(const engine::Animator& animator, std::string_view animClipName, int layerIndex);

// Plays the state on the default layer and applies its first frame at once.
void PlayAnimationAndUpdateAnimator(engine::Animator& animator, int stateNameHash);

inline void DisableAnimator(engine::Animator& animator) { animator.SetEnabled(false); }

// Turns emission off on every particle system in the object and its children; live particles live on.
void DisableParticlesEmission(const engine::GameObject& object);

}  // namespace framework
