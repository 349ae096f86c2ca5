#pragma once
namespace game {

// The effect templates the obstacles play through the effects manager ("VFX/Explosion", "VFX/Sparks",
// "VFX/Smoke", "VFX/Debris", "VFX/Dust"): a burst of particles thrown up from the hit, with its sound.
void RegisterObstacleEffects();

}  // namespace game
