/*
 * Draws integers and floats from one Mersenne Twister per stream; the two shared streams are
 * created on first use.
 */
#include "engine/core/random.h"

namespace engine {

RandomStream::RandomStream() : generator_(std::random_device{}()) {}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without a draw, so the stream does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes its upper end, hence the minus one: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
  return distribution(generator_);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float RandomStream::Value() {
  // 24 random bits over 2^24 - 1 so that both ends are reachable.
  constexpr uint32_t kMax = (1u << 24) - 1;
  return static_cast<float>(generator_() & kMax) / static_cast<float>(kMax);
}

void RandomStream::Seed(uint32_t seed) { generator_.seed(seed); }

void RandomStream::Reseed() { generator_.seed(std::random_device{}()); }

RandomStream& Random::Race() {
  static RandomStream stream;
  return stream;
}

RandomStream& Random::Cosmetic() {
  static RandomStream stream;
  return stream;
}

}  // namespace engine
