/*
 * Lists the sound components under the names templates know them by, with the methods that may be
 * called by string.
 */
#include "game/flow/sound/game_sound_components.h"

#include "engine/resources/template_fields.h"
#include "game/flow/sound/car_engine_sounds.h"
#include "game/flow/sound/scene_sound_components.h"
#include "sdk/engine_sound/engine_sound.h"

namespace game {

void RegisterGameSoundComponents() {
  engine::RegisterTemplateComponent<PlaySoundOnButtonClick>("PlaySoundOnButtonClick")
      .Operation("PlaySound", &PlaySoundOnButtonClick::PlaySound);
  engine::RegisterTemplateComponent<PlaySoundOnEnable>("PlaySoundOnEnable");
  engine::RegisterTemplateComponent<PlaySoundOnTriggerEnter>("PlaySoundOnTriggerEnter");
  engine::RegisterTemplateComponent<SoundOnEnable>("SoundOnEnable").Operation("Disable", &SoundOnEnable::Disable);
  engine::RegisterTemplateComponent<sdk::EngineSound>("EngineSound");  // default tuning, no fields
  // Update checks carActor before the mix step, but the operation called by name does not, so it
  // needs the car to be set.
  engine::RegisterTemplateComponent<CarEngineSoundController>("CarEngineSoundController")
      .Operation("UpdateSoundParameters", &CarEngineSoundController::UpdateSoundParameters);
  // UpdateGearShift releases the gas pedal and leaves pressing it again to a delayed call of
  // "StopShift"; without that name here the engine would stay off the throttle after a shift.
  engine::RegisterTemplateComponent<LayeredEngineSoundCarController>("LayeredEngineSoundCarController")
      .Operation("UpdateGearShift", &LayeredEngineSoundCarController::UpdateGearShift)
      .Operation("StopShift", &LayeredEngineSoundCarController::StopShift);
}

}  // namespace game
