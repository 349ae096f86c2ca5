/*
 * Looks a clip up in the sound settings' mixer maps, in order, and returns its group or the
 * default one.
 */
#include "game/flow/sound/engine_sound_routing.h"

#include <algorithm>
#include <string>

#include "game/data/the.h"

namespace game {

std::shared_ptr<engine::AudioMixerGroup> MixerGroupForClip(std::string_view clipPath) {
  // The maps list paths without the folder, so "Sounds/Engine/engine_on_low" is searched as
  // "Engine/engine_on_low"; a path without the prefix is used as it is.
  const std::string prefix = std::string(framework::SoundManager::SoundsResourceFolderPath) + "/";
  if (clipPath.starts_with(prefix)) clipPath.remove_prefix(prefix.size());
  const framework::SoundParamsAsset& settings = The::SoundParameters();
  for (const framework::AudioMixerToSoundsMap& map : settings.audioMixersData)
    if (std::find(map.sounds.begin(), map.sounds.end(), clipPath) != map.sounds.end()) return map.audioMixer.group;
  return settings.defaultAudioMixerGroupForSounds.group;
}

}  // namespace game
