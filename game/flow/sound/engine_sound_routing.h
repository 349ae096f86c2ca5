#pragma once
// The mixer group that the sound settings give a clip, for audio sources the sound manager does
// not play itself (the engine-sound package's voices).
#include <memory>
#include <string_view>

#include "engine/audio/audio_mixer_group.h"

namespace game {

// By resource path ("Sounds/Engine/engine_on_low") or path under "Sounds": the group of the first
// mixer map that lists it, else the default group for sounds (null without settings).
std::shared_ptr<engine::AudioMixerGroup> MixerGroupForClip(std::string_view clipPath);

}  // namespace game
