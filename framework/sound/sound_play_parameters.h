#pragma once
// How one sound is played; the volume multiplies with its routing volume.
namespace framework {

struct SoundPlayParameters {
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;

  static constexpr SoundPlayParameters Default() { return {}; }
};

}  // namespace framework
