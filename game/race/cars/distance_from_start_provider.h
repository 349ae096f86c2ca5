#pragma once
// Anything that has a place along the track (cars for the standings).
namespace game {

class IDistanceFromStartProvider {
 public:
  virtual ~IDistanceFromStartProvider() = default;
  virtual float DistanceFromStart() const = 0;
};

}  // namespace game
