/*
 * Picks a vector inside a box by three separate random draws, taken in the order x, y, z.
 */
#include "framework/values/vector3_range.h"

#include "engine/core/random.h"

namespace framework {

engine::Vector3 Vector3Range::Random() const {
  const float x = engine::Random::Range(min.x, max.x);
  const float y = engine::Random::Range(min.y, max.y);
  const float z = engine::Random::Range(min.z, max.z);
  return {x, y, z};
}

}  // namespace framework
