#pragma once
// The ear of the scene: one global volume over everything the mixer outputs.

namespace engine {

class AudioListener {
 public:
  // 0..1; values outside are clamped.
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine
