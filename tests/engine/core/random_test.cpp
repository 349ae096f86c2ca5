/*
 * Checks that engine::Random keeps two separate streams, the static race stream and the one behind
 * Cosmetic(). Both are reached through static calls and outlive a single test, so each test seeds
 * what it compares before drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"

namespace {

std::vector<float> RaceDraws(int count) {
  std::vector<float> draws;
  for (int i = 0; i < count; ++i) draws.push_back(engine::Random::Value());
  return draws;
}

// A race seeded alike draws alike, however many cosmetic draws (sounds, colours) came between.
TEST(RandomTest, CosmeticDrawsLeaveTheRaceStreamAlone) {
  engine::Random::Seed(7);
  const std::vector<float> plain = RaceDraws(8);

  engine::Random::Seed(7);
  engine::Random::Cosmetic().Reseed();
  std::vector<float> interleaved;
  for (int i = 0; i < 8; ++i) {
    // Pass i makes i cosmetic draws, 28 in all, so with one shared state the second race value
    // would already differ.
    for (int j = 0; j < i; ++j) engine::Random::Cosmetic().Range(0, 10);
    interleaved.push_back(engine::Random::Value());
  }
  EXPECT_EQ(plain, interleaved);
}

TEST(RandomTest, TheCosmeticStreamIsSeededApart) {
  engine::Random::Seed(3);
  engine::Random::Cosmetic().Seed(3);
  const float race = engine::Random::Value();
  EXPECT_EQ(engine::Random::Cosmetic().Value(), race);  // same generator, own state

  engine::Random::Cosmetic().Seed(11);
  const int first = engine::Random::Cosmetic().Range(0, 1000000);
  engine::Random::Cosmetic().Seed(11);
  EXPECT_EQ(engine::Random::Cosmetic().Range(0, 1000000), first);
  // Equal bounds are legal and give that bound.
  EXPECT_EQ(engine::Random::Cosmetic().Range(4, 4), 4);
}

}  // namespace
