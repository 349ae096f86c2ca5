#pragma once
// Random draws for what only looks different from run to run (flying icons' scatter, names).
// They never come from engine::Random, whose sequence a race's seed fixes.
namespace framework {

// Uniform in [0, 1).
float CosmeticRandomValue();

// A whole number in [minInclusive, maxExclusive); minInclusive for an empty range.
int CosmeticRandomRange(int minInclusive, int maxExclusive);

}  // namespace framework
