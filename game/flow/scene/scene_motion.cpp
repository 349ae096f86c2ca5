/*
 * Three independent components. The fog one saves the scene's fog in Start and computes every step
 * from those saved values, not from the current fog, so steps do not add up and surfacing restores
 * the scene exactly.
 */
#include "game/flow/scene/scene_motion.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_settings.h"
#include "framework/utils/helpers.h"

namespace game {

void SimpleRotation::LateUpdate() {
  // Multiplying on the right turns about the object's own local axis.
  transform().SetLocalRotation(transform().localRotation() *
                               engine::Quaternion::AngleAxis(speed * engine::Time::deltaTime(), axis));
}

void Underwater_effect::Start() {
  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  defaultFogEnabledFlag = settings.fog;
  defaultFogColor = settings.fogColor;
  FogEnd_Orig = settings.fogEndDistance;
  cam = framework::Helpers::MainCamera();
}

void Underwater_effect::FixedUpdate() {
  if (engine::Camera* camera = cam.get()) ApplyForCameraHeight(camera->transform().position().y);
}

void Underwater_effect::ApplyForCameraHeight(float y) {
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  if (y < static_cast<float>(underwaterLevel)) {
    settings.fog = true;
    // The tint grows with depth: at y = -5 it is half mixed, from y = -10 down it is
    // UnderwaterFogColor.
    settings.fogColor = engine::Color::Lerp(defaultFogColor, UnderwaterFogColor, std::clamp(y / -10.0f, 0.0f, 1.0f));
    // Fog closes in by 15 units per unit of depth: from 300, y = -10 gives 150. std::clamp
    // requires FogEnd to be no greater than FogEnd_Orig.
    settings.fogEndDistance = std::clamp(FogEnd_Orig + y * 15.0f, FogEnd, FogEnd_Orig);
  } else {
    settings.fog = defaultFogEnabledFlag;
    settings.fogColor = defaultFogColor;
    settings.fogEndDistance = FogEnd_Orig;
  }
}

void SetAnim_trigger_by_trigger_other_anim::Action() {
  for (const auto& target : TargetAnimator)
    if (engine::Animator* animator = target.get()) animator->SetTrigger(TriggerName);
}

}  // namespace game
