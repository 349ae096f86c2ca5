/*
 * Reads a value from a list of distance keys by scanning for the first key at or beyond the given
 * distance, so the keys must be sorted by rising distance.
 */
#include "tools/trackbake/track_description.h"

namespace trackbake {

float SampleProfile(const std::vector<TrackProfileKey>& keys, float at, float fallback) {
  if (keys.empty()) return fallback;
  if (at <= keys.front().at) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const TrackProfileKey& lower = keys[i - 1];
    const TrackProfileKey& upper = keys[i];
    if (at <= upper.at) {
      const float span = upper.at - lower.at;
      // Keys (0, 12) and (100, 8) read at 50 give 12 + (8 - 12) * 50 / 100 = 10.
      return span <= 0.0f ? upper.value : lower.value + (upper.value - lower.value) * (at - lower.at) / span;
    }
  }
  return keys.back().value;
}

}  // namespace trackbake
