/*
 * Registers the bot templates before the shared loader prepares `count` cars, then returns the
 * cars the loader reports as in use.
 */
#include "apps/race_runner/runner/bot_opponents.h"

#include "game/flow/bots/bot_car_templates.h"
#include "game/flow/bots/bot_cars_loader.h"

namespace race_runner {

std::vector<game::CarActor*> PrepareBotOpponents(int count) {
  game::RegisterBotCarTemplates();
  game::BotCarsLoader& loader = game::BotCarsLoader::Instance();
  loader.PrepareBotCars(count);
  return loader.BotCarsInUse();
}

}  // namespace race_runner
