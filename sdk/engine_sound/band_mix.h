#pragma once
// How a set of rpm-band loops sounds at a given engine speed: the two bands around the speed
// cross-fade at equal power, and each plays at the speed relative to the band's own.
#include <span>

namespace sdk {

struct BandLevel {
  float volume;
  float pitch;
};

// `bandRpm` ascending. Below the first band only it sounds, above the last only the last.
// Pitches are clamped to [minPitch, maxPitch]. Writes one level per band; never allocates.
void MixBands(std::span<const float> bandRpm, float rpm, float minPitch, float maxPitch, std::span<BandLevel> out);

}  // namespace sdk
