#pragma once
// Owns the opponent cars: the templates under "OpponentCars/" (loaded once), one pooled car per
// template slot reused across races, the bots of the coming race with their driving profiles, and
// the boss car of a boss race. The level set-up places and activates what it prepares.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/events/game_event.h"
#include "framework/pools/singletone.h"

namespace engine {
class Template;
}

namespace game {

class AICarActor;
class CarActor;
struct AICarProfile;
struct BossParameters;

class BotCarsLoader : public framework::Singletone<BotCarsLoader> {
 public:
  static constexpr const char* kOpponentCarsFolder = "OpponentCars/";

  // The cars of the next race, inactive, each with a profile; none when number is 0 or there are
  // no templates. Raises BotCarsInUseChanged.
  void PrepareBotCars(int number);
  // A race against the boss alone: no other bots, the boss car made from its template and profile.
  void PrepareBossCar(const BossParameters& bossParameters);
  void DeleteBossCar();

  // A new list: the cars in use, then the boss car when there is one.
  std::vector<CarActor*> BotCarsInUse() const;
  AICarActor* CurrentBossCar() const { return currentBossCar.get(); }
  int TemplatesCount() const { return static_cast<int>(botCarPrefabs.size()); }

  framework::GameEvent<> BotCarsInUseChanged;

 private:
  friend class framework::Singletone<BotCarsLoader>;
  BotCarsLoader();

  AICarActor* TakeCarOfTemplate(size_t templateIndex);
  void AssignProfiles();
  static const AICarProfile* LoadProfile(const std::string& path);

  std::vector<std::shared_ptr<const engine::Template>> botCarPrefabs;
  std::vector<std::vector<engine::Ref<AICarActor>>> loadedBotCars;  // by template index
  std::vector<engine::Ref<AICarActor>> botCarsInUse;
  engine::Ref<AICarActor> currentBossCar;
};

}  // namespace game
