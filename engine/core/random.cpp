#include "engine/core/random.h"

namespace engine {

std::mt19937& Random::Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
  return distribution(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both ends are reachable.
  constexpr uint32_t kMax = (1u << 24) - 1;
  return static_cast<float>(Generator()() & kMax) / static_cast<float>(kMax);
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

void Random::Reseed() { Generator().seed(std::random_device{}()); }

}  // namespace engine
