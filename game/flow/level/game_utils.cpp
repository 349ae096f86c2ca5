/*
 * Rebuilds the shared race car list whenever the bot loader reports a change, and finds road
 * heights by casting rays down onto the road layer. The list holds references that can be empty,
 * so code walking it tests each entry.
 */
#include "game/flow/level/game_utils.h"

#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/utils/static_instances.h"
#include "game/flow/bots/bot_cars_loader.h"
#include "game/race/cars/car_physics_queries.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/cars/race_cars.h"
#include "game/race/track/raycast_masks_and_layers.h"

namespace game {
namespace {

// The engine's vector text: "(x.xx, y.yy, z.zz)".
std::string VectorText(const engine::Vector3& v) {
  // snprintf cuts the text at the buffer's size, so huge coordinates shorten the message instead
  // of overrunning it.
  char text[96];
  std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

}  // namespace

void GameUtils::Initialize() {
  static bool s_Subscribed = false;
  if (s_Subscribed) return;
  s_Subscribed = true;
  BotCarsLoader& loader = BotCarsLoader::Instance();
  // The handler keeps a reference to the loader, so it is valid only as long as that loader
  // instance.
  loader.BotCarsInUseChanged.Subscribe([&loader] { OnBotCarsInUseChanged(loader.BotCarsInUse()); });
  // The loader goes with the static instances; the next one needs a new subscription.
  framework::StaticInstances::OnCreated([] { s_Subscribed = false; });
}

std::vector<engine::Ref<CarActor>>& GameUtils::GetAllCarsInRace() { return RaceCars::All(); }

void GameUtils::OnBotCarsInUseChanged(const std::vector<CarActor*>& botCarsInUse) {
  std::vector<engine::Ref<CarActor>>& cars = RaceCars::All();
  cars.clear();
  for (CarActor* bot : botCarsInUse) cars.emplace_back(bot);
  // With no current player car this adds an empty reference, which is why DisableAllActiveCars
  // checks before use.
  cars.emplace_back(PlayerCarActor::Current());
}

void GameUtils::DisableAllActiveCars() {
  for (const engine::Ref<CarActor>& car : RaceCars::All())
    if (car) car->gameObject().SetActive(false);
}

bool GameUtils::TryGetRoadYAtPosition(const engine::Vector3& position, float& roadY) {
  engine::RaycastHit hit;
  roadY = 0.0f;
  // The ray reaches 900 m below the point: from y = 5 it starts at 105 and ends at -895. Road more
  // than 100 m above the point is not seen.
  if (!CarPhysicsQueries::Current().Raycast(position + engine::Vector3{0.0f, RoadHeightRayStartHeight, 0.0f},
                                            engine::Vector3::down, RoadHeightRayLength,
                                            RaycastMasksAndLayers::RoadLayerMask(), hit))
    return false;
  roadY = hit.point.y;
  return true;
}

float GameUtils::GetRoadYAtPosition(const engine::Vector3& position) {
  float roadY = 0.0f;
  // A miss has already set roadY to 0, so the error is logged and 0 is returned.
  if (!TryGetRoadYAtPosition(position, roadY))
    engine::Log::Error("Can't detect ground at position " + VectorText(position));
  return roadY;
}

}  // namespace game
