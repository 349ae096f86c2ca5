/*
 * Validates a clip's format and trims its samples to whole frames.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("an audio clip has one or two channels");
  if (frequency_ <= 0) throw std::invalid_argument("an audio clip needs a positive frequency");
  // Division rounds down and the resize drops the remainder: 5 stereo samples make 2 frames and
  // keep 4. The channel check above must come first, as it rules out dividing by zero.
  frames_ = static_cast<int>(samples_.size() / static_cast<size_t>(channels_));
  samples_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
}

}  // namespace engine
