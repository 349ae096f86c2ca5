/*
 * Makes AICarActor known as a template component first, then registers the opponent templates that
 * are built with it.
 */
#include "game/flow/bots/bot_car_templates.h"

#include "engine/core/game_object.h"
#include "engine/resources/template_fields.h"
#include "game/flow/cars/car_templates.h"
#include "game/race/ai/driver/ai_car_actor.h"
#include "game/race/cars/car_components.h"

namespace game {

void RegisterAICarComponents() {
  RegisterCarComponents();
  engine::RegisterTemplateComponent<AICarActor, CarActor>("AICarActor");
}

void RegisterBotCarTemplates() {
  static const bool registered = [] {
    RegisterAICarComponents();
    // The factory puts an AICarActor on each template's root, so the opponents carry the AI driver
    // as their CarActor.
    RegisterOpponentCarTemplates(
        [](engine::GameObject& root) -> CarActor& { return *root.AddComponent<AICarActor>(); });
    return true;
  }();
  (void)registered;
}

}  // namespace game
