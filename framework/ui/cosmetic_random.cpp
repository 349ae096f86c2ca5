/*
 * Both functions draw from one generator, seeded on first use.
 */
#include "framework/ui/cosmetic_random.h"

#include <algorithm>
#include <random>

namespace framework {

float CosmeticRandomValue() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

int CosmeticRandomRange(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const int span = maxExclusive - minInclusive;
  // The min guards against float rounding up to span: for 3 to 7 the result never passes 6.
  return minInclusive + std::min(span - 1, static_cast<int>(CosmeticRandomValue() * static_cast<float>(span)));
}

}  // namespace framework
