#pragma once
// Where a clip is played: its mixer group and a volume factor.
#include <memory>

#include "engine/audio/audio_mixer_group.h"

namespace framework {

class ISoundParameters {
 public:
  virtual ~ISoundParameters() = default;
  // Null: the source outputs straight to the listener.
  virtual const std::shared_ptr<engine::AudioMixerGroup>& audioMixerGroup() const = 0;
  virtual float volume() const = 0;
};

}  // namespace framework
