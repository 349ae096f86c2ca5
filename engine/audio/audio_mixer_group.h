#pragma once
// One bus of a mixer's tree. A source sends its output to a group; the group's volume (decibels,
// set by the mixer's snapshots or an exposed parameter) multiplies with every ancestor's.
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent)
      : name_(std::move(name)), mixer_(mixer), parent_(parent) {}

  const std::string& name() const { return name_; }
  // The mixer it belongs to; null once that mixer is gone (the group then passes sound unchanged).
  AudioMixer* audioMixer() const { return mixer_; }
  AudioMixerGroup* parent() const { return parent_; }
  // Current volume of this group alone, decibels.
  float volumeDb() const { return volumeDb_; }
  // Linear gain of this group and all its ancestors, as of the mixer's last update.
  float gain() const { return mixer_ != nullptr ? gain_ : 1.0f; }

 private:
  friend class AudioMixer;
  std::string name_;
  AudioMixer* mixer_;
  AudioMixerGroup* parent_;
  float volumeDb_ = 0.0f;
  float gain_ = 1.0f;
};

}  // namespace engine
