#pragma once
// The signed track distance from `behind` to `inFront` (ahead positive) on the current track, loop
// included; the plain difference before any track has been built.
namespace game {

float SignedTrackDistance(float inFront, float behind);

}  // namespace game
