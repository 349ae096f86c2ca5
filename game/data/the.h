#pragma once
// The one way to the shared services, tuning assets, catalogues and saved records. It holds
// nothing itself: each getter forwards to where the object lives (a singleton made on first use,
// a data asset loaded on first use, or a "current" pointer set by its owner, null until then).
// Read it each time: a record replaced by the remote configuration is seen on the next read.
#include "framework/animations/animations_tracker.h"
#include "framework/resources/resources_loader.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/sound_params_asset.h"
#include "game/data/catalogues/boss_bank.h"
#include "game/data/catalogues/car_bank.h"
#include "game/data/catalogues/car_cosmetic_banks.h"
#include "game/data/catalogues/levels_config.h"
#include "game/data/events/event_manager.h"
#include "game/data/parameters/ai_parameters.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/data/parameters/global_game_parameters.h"
#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "game/data/profile/player_profile.h"
#include "game/data/settings/player_settings.h"

namespace framework {
class VFXManager;
}  // namespace framework

namespace game {

class AdsController;
class CameraAnimator;
class CameraBlur;
class GameMusicPlayer;
class InputController;
class LevelChanger;
class LevelPrefabConfig;
class PlayerCarActor;
class RaceTrackDistancesCalculator;
class RaceTrackObstaclesRegister;
class UIController;

class The {
 public:
  The() = delete;

  static game::EventManager& EventManager() { return game::EventManager::Instance(); }
  static framework::ResourcesLoader& ResourcesLoader() { return framework::ResourcesLoader::Instance(); }
  // Made at start-up on the Sounds layer; null before.
  static framework::SoundManager* SoundManager() { return framework::SoundManager::Instance(); }
  static framework::SoundParamsAsset& SoundParameters() { return framework::SoundParamsAsset::Instance(); }
  static framework::AnimationsTracker& AnimationsTracker() { return framework::AnimationsTracker::Instance(); }
  // Null until PlayerProfile::Load / PlayerSettings::Load at start-up.
  static game::PlayerProfile* PlayerProfile() { return game::PlayerProfile::Current(); }
  static game::PlayerSettings* PlayerSettings() { return game::PlayerSettings::Current(); }

  // Tuning assets, loaded on first use. The Data records are the ones inside the assets.
  static game::GlobalGameParameters& GlobalGameParameters() { return game::GlobalGameParameters::Instance(); }
  static game::AIParameters& AIParameters() { return game::AIParameters::Instance(); }
  static game::CameraParameters::Data& CameraParameters() { return game::CameraParameters::InstanceData(); }
  static game::CameraParameters::Data& CameraParametersFirstPerson() { return game::CameraParameters::InstanceFpData(); }
  static game::RewardsAndProgressionGameParameters::Data& RewardsAndProgressionParameters() {
    return game::RewardsAndProgressionGameParameters::InstanceData();
  }

  // Catalogues, loaded on first use.
  static CarBank& CarsBank() { return CarBank::Instance(); }
  static game::CarTiresBank& CarTiresBank() { return game::CarTiresBank::Instance(); }
  static game::CarSkinsBank& CarSkinsBank() { return game::CarSkinsBank::Instance(); }
  static game::CarNeonsBank& CarNeonsBank() { return game::CarNeonsBank::Instance(); }
  static game::BossBank& BossBank() { return game::BossBank::Instance(); }
  static game::LevelsConfig& LevelsConfig() { return game::LevelsConfig::Instance(); }

  // The services, the managers made at start-up, the scene's components and the current race live
  // in the layers built on this one, so they are only declared here: these getters are templates,
  // resolved where they are called, and the caller includes the object's own header.
  template <class T = game::AdsController>
  static T& AdsController() { return T::Instance(); }
  template <class T = game::LevelChanger>
  static T& LevelChanger() { return T::Instance(); }
  // Made at start-up and put on the Input layer.
  template <class T = game::InputController>
  static T& InputController() { return T::Instance(); }
  template <class T = game::GameMusicPlayer>
  static T& GameMusicPlayer() { return T::Instance(); }
  template <class T = game::RaceTrackObstaclesRegister>
  static T& RaceTrackObstaclesRegister() { return T::Instance(); }
  // Made at start-up on the Effects layer; null before.
  template <class T = framework::VFXManager>
  static T* VFXManager() { return T::Instance(); }
  // Scene components: searched for in the loaded scenes while none is registered; null without one.
  template <class T = game::UIController>
  static T* UIController() { return T::Current(); }
  template <class T = game::CameraAnimator>
  static T* CameraAnimator() { return T::Current(); }
  template <class T = game::CameraBlur>
  static T* CameraBlur() { return T::Current(); }
  // The current race: null until a track is built and the player's car made.
  template <class T = game::RaceTrackDistancesCalculator>
  static T* RaceTrackDistancesCalculator() { return T::Instance(); }
  template <class T = game::PlayerCarActor>
  static T* PlayerCar() { return T::Current(); }
  template <class T = game::LevelPrefabConfig>
  static T* LevelPrefabConfig() { return T::Current(); }
};

}  // namespace game
