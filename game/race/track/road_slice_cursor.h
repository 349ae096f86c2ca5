#pragma once
// What a caller that projects again and again (a car) keeps between projections onto the track.

namespace game {

// The slice the last projection started from, where the next one looks first. Any value is safe:
// one that does not fit the point only costs the plain search.
struct RoadSliceCursor {
  int sliceIndex = -1;
};

}  // namespace game
