#pragma once

namespace benchmark_support {

// Every level of the shipped list races `opponents` opponents, whatever the level says.
void SetOpponentsOnEveryLevel(int opponents);

}  // namespace benchmark_support
