/*
 * Turns a speed into a volume and a pitch for each band, with at most two neighbouring bands
 * audible at once.
 */
#include "sdk/engine_sound/band_mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdk {

void MixBands(std::span<const float> bandRpm, float rpm, float minPitch, float maxPitch, std::span<BandLevel> out) {
  const size_t count = std::min(bandRpm.size(), out.size());
  for (size_t i = 0; i < count; ++i) {
    out[i].volume = 0.0f;
    out[i].pitch = bandRpm[i] > 0.0f ? std::clamp(rpm / bandRpm[i], minPitch, maxPitch) : 1.0f;
  }
  if (count == 0) return;
  if (rpm <= bandRpm[0]) {
    out[0].volume = 1.0f;
    return;
  }
  for (size_t i = 0; i + 1 < count; ++i) {
    if (rpm < bandRpm[i + 1]) {
      // Between bands at 40 and 100, a speed of 70 gives x = 0.5 and both volumes about 0.707,
      // whose squares add up to 1.
      float x = (rpm - bandRpm[i]) / (bandRpm[i + 1] - bandRpm[i]);
      out[i].volume = std::cos(0.5f * std::numbers::pi_v<float> * x);
      out[i + 1].volume = std::sin(0.5f * std::numbers::pi_v<float> * x);
      return;
    }
  }
  out[count - 1].volume = 1.0f;
}

}  // namespace sdk
