#pragma once
// The game's uniform random sources. The race stream (the static calls) decides everything that
// changes a race: grids, profiles, AI draws. The cosmetic stream serves draws that only change how
// the race looks or sounds (sound pitch, clip choice, colours), so a race depends on its seed and
// level alone, with or without sound. Both are unseeded (from the OS) unless seeded.
#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
 public:
  RandomStream();
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float Value();
  void Seed(uint32_t seed);
  void Reseed();  // back to an unpredictable seed

 private:
  std::mt19937 generator_;
};

class Random {
 public:
  static int Range(int minInclusive, int maxExclusive) { return Race().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Race().Range(minInclusive, maxInclusive); }
  static float Value() { return Race().Value(); }
  static void Seed(uint32_t seed) { Race().Seed(seed); }
  static void Reseed() { Race().Reseed(); }

  // The stream of looks and sounds, seeded apart from the race's.
  static RandomStream& Cosmetic();

 private:
  static RandomStream& Race();
};

}  // namespace engine
