/*
 * Calls, one after another, the registration functions of the track, obstacles, traffic, cars,
 * HUD, camera, render effects, sound and in-game ads. It keeps no state; RegisterMainScene runs it
 * before it hands the scene's builder to the engine, so the types are known when that builder
 * runs.
 */
#include "game/flow/race_components.h"

#include "game/flow/bots/bot_car_templates.h"
#include "game/flow/camera/camera_components.h"
#include "game/flow/car_look/car_look_components.h"
#include "game/flow/cars/car_templates.h"
#include "game/flow/render/per_layer_culling_config.h"
#include "game/flow/scene/start_traffic_light_animator.h"
#include "game/flow/sound/game_sound_components.h"
#include "game/progression/haptics/taptic_player.h"
#include "game/progression/ingame_ads/ingame_ads_components.h"
#include "game/race/cars/car_components.h"
#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/trackside/trackside_components.h"
#include "game/race/traffic/traffic_car_hit_detection.h"
#include "game/ui/hud/hud_components.h"

namespace game {

void RegisterRaceComponents() {
  RegisterTrackComponents();
  RegisterObstacleComponents();
  RegisterSceneScriptComponents();  // the levels' start light
  RegisterTrafficComponents();
  RegisterTracksideComponents();
  RegisterCarComponents();
  RegisterCarLookComponents();
  RegisterHudComponents();  // the labels over the cars
  RegisterCarTemplates();
  RegisterBotCarTemplates();
  RegisterCameraComponents();
  // Adds PerLayerCullingConfig, CameraMotionBlur and RadialBlur_2 under the names templates use
  // for them.
  RegisterRenderComponents();
  RegisterGameSoundComponents();
  RegisterInGameAdsComponents();
  RegisterTapticPlayer();
}

}  // namespace game
