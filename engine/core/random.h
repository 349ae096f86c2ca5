#pragma once
// The one uniform random source of the game. Unseeded (from the OS) unless a test or benchmark seeds it.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float Value();
  static void Seed(uint32_t seed);
  static void Reseed();  // back to an unpredictable seed

 private:
  static std::mt19937& Generator();
};

}  // namespace engine
