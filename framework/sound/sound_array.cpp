/*
 * Draws a path index from the cosmetic random generator; at() checks it against the array.
 */
#include "framework/sound/sound_array.h"

#include "engine/core/random.h"

namespace framework {

const std::string& SoundArray::GetRandom() const {
  return soundPaths.at(static_cast<size_t>(engine::Random::Cosmetic().Range(0, static_cast<int>(soundPaths.size()))));
}

}  // namespace framework
