#pragma once
// The race's car list (RaceCars) as the race flow sees it, and road heights under points.
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace game {

class CarActor;

class GameUtils {
 public:
  static constexpr float RoadHeightRayStartHeight = 100.0f;
  static constexpr float RoadHeightRayLength = 1000.0f;

  GameUtils() = delete;

  // The list itself, not a copy: opponents in loader order, the boss car, the player's car last.
  // Keeps the list in step with the bot loader's BotCarsInUseChanged; once per run (again after
  // the static instances were reset).
  static void Initialize();
  static std::vector<engine::Ref<CarActor>>& GetAllCarsInRace();
  // The bot loader's BotCarsInUseChanged: the list becomes the bots in use (the boss car last among
  // them), then the player's car.
  static void OnBotCarsInUseChanged(const std::vector<CarActor*>& botCarsInUse);
  static void DisableAllActiveCars();

  // A ray from 100 m above the point straight down onto the road layer. On a miss: the error
  // "Can't detect ground at position (x, y, z)" and 0.
  static float GetRoadYAtPosition(const engine::Vector3& position);
  static bool TryGetRoadYAtPosition(const engine::Vector3& position, float& roadY);
};

}  // namespace game
