/*
 * Places the car's obstacle on the road slice at the car's distance plus the z of its bounds
 * centre; without a map or a car the earlier slice data stays.
 */
#include "game/race/cars/car_obstacle_bounds.h"

#include "game/race/cars/car_actor.h"
#include "game/race/track/road_slices_map.h"

namespace game {

void CarObstacleBounds::RefreshRoadSliceAtObstaclePositionData() {
  const RoadSlicesMap* map = CurrentRoadSlicesMap();
  CarActor* car = carActor.get();
  if (map == nullptr || car == nullptr) return;
  const engine::Bounds& bounds = KeepBoundsRotationInRoadSpace() ? CurrentBounds() : Bounds();
  SetRoadSliceAtObstaclePositionByDistance(*map, car->DistanceFromStart() + bounds.center.z);
}

}  // namespace game
