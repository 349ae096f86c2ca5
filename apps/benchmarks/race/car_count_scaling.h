#pragma once
// How the cost of a race grows with its field: the same levels and seeds raced with 8, 16 and 32
// cars (the lane-sweep player and bots), CPU time per race second against the 8-car figure, and
// whether the bigger fields still race (crash records, lap times, every car in, nothing stuck).
#include <cstdint>
#include <string>
#include <vector>

namespace race_benchmark {

// Prints the table and the goal; 0 when every level loaded.
int RunCarCountScaling(int racesPerLevel, uint32_t firstSeed, const std::vector<std::string>& levels);

}  // namespace race_benchmark
