/*
 * Builds the two JSON documents that accompany the clips: the mixer, with its group tree, exposed
 * volumes and snapshots, and the settings that assign clips to groups. They are joined only by
 * names, so a group, snapshot or parameter renamed in one must be renamed in the other and in the
 * catalogue. Clip lists come from the catalogue rather than being repeated here.
 */
#include "tools/soundgen/sound_params.h"

#include <string>

#include "engine/curve/animation_curve.h"
#include "tools/soundgen/catalogue.h"

namespace soundgen {
namespace {

// Clips of this group are left out of the maps below and reach it through the default-group
// setting.
constexpr const char* kDefaultGroup = "World";

// The list of key and value pairs becomes a JSON object, not an array.
nlohmann::ordered_json Volume(const char* group, double db) { return {{"group", group}, {"volume", db}}; }

}  // namespace

// Master carries the master mute, Music and SFX the music and effect mutes (set from code);
// the snapshots shape the buses below them.
nlohmann::ordered_json MainMixerJson() {
  using Json = nlohmann::ordered_json;
  Json groups = Json::array();
  // Each pair is a group and its parent. Master appears only as a parent, being the root of the
  // tree.
  for (auto [name, parent] : {std::pair{"Music", "Master"}, {"Themes", "Music"}, {"SFX", "Master"}, {"UI", "SFX"},
                              {"Engine", "SFX"}, {"World", "SFX"}})
    groups.push_back({{"name", name}, {"parent", parent}});
  Json exposed = Json::array();
  for (auto [name, group] : {std::pair{"MasterVolume", "Master"}, {"MusicVolume", "Music"}, {"SFXVolume", "SFX"}})
    exposed.push_back({{"name", name}, {"group", group}});
  Json snapshots = Json::array();
  // An empty list: this snapshot sets no group volumes of its own.
  snapshots.push_back({{"name", "Default"}, {"volumes", Json::array()}});
  // Values are decibels: -80 is a factor of 0.0001, in effect silence for engines in the menu, and
  // -6 is about half amplitude.
  snapshots.push_back({{"name", "Menu"},
                       {"volumes", {Volume("Themes", 0.0), Volume("UI", 0.0), Volume("Engine", -80.0), Volume("World", -6.0)}}});
  snapshots.push_back({{"name", "InGame"},
                       {"volumes", {Volume("Themes", -7.0), Volume("UI", -3.0), Volume("Engine", -2.0), Volume("World", 0.0)}}});
  return {{"name", "MainMixer"}, {"groups", groups}, {"exposedParameters", exposed}, {"snapshots", snapshots}};
}

nlohmann::ordered_json SoundParamsJson() {
  using Json = nlohmann::ordered_json;
  Json curve;
  engine::to_json(curve, engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
  Json maps = Json::array();
  // A new catalogue group other than the default needs a row here, or its clips will appear in no
  // map.
  for (auto [group, volume] : {std::pair{"Themes", 1.0}, {"UI", 1.0}, {"Engine", 0.8}}) {
    // Starts as an explicit array so that a group without clips is written as [] and not null.
    // Group names are compared as strings because comparing the raw pointers would test addresses.
    Json sounds = Json::array();
    for (const ClipSpec& clip : Catalogue())
      if (std::string(clip.group) == group) sounds.push_back(clip.path);
    maps.push_back({{"audioMixer", group}, {"soundVolumeOverride", volume}, {"sounds", sounds}});
  }
  // The snapshot and parameter names here must be spelled as in MainMixerJson.
  return {{"musicMixTime", 2.0},
          {"fadeInCurve", curve},
          {"defaultSnapshot", "Default"},
          {"menuSnapshot", "Menu"},
          {"inGameSnapshot", "InGame"},
          {"masterVolumeParameterName", "MasterVolume"},
          {"musicVolumeParameterName", "MusicVolume"},
          {"sfxVolumeParameterName", "SFXVolume"},
          {"defaultAudioMixerGroupForSounds", kDefaultGroup},
          {"audioMixersData", maps}};
}

}  // namespace soundgen
