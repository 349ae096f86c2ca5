/*
 * Picks the computer-driven cars of a race and gives them their profiles. PrepareBotCars hides the
 * previous bots, draws templates at random, takes a pooled or new car for each draw and then hands
 * out profiles. PrepareBossCar clears the bots through it and makes one boss car outside the
 * pools. The pools share their index with the templates, and a car counts as free when
 * botCarsInUse does not list it, so that list has to be emptied before cars are taken.
 */
#include "game/flow/bots/bot_cars_loader.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "game/data/catalogues/boss_bank.h"
#include "game/data/parameters/ai_car_profile.h"
#include "game/data/parameters/ai_parameters.h"
#include "game/data/the.h"
#include "game/race/ai/driver/ai_car_actor.h"

namespace game {
namespace {

// Null when the template gives no object or the object has no AICarActor; in the second case the
// instance is destroyed, so no driverless car is left in the scene.
AICarActor* MakeInactiveCar(const engine::Template& prefab, const std::string& name) {
  engine::GameObject* object = prefab.Instantiate();
  if (object == nullptr) return nullptr;
  object->SetActive(false);
  AICarActor* car = object->GetComponent<AICarActor>();
  if (car == nullptr) {
    engine::Log::Error(engine::Format("Opponent car template \"{0}\" has no AICarActor", name));
    engine::Destroy(object);
  }
  return car;
}

}  // namespace

BotCarsLoader::BotCarsLoader() {
  botCarPrefabs = engine::ResourceStore::Current().LoadAll<engine::Template>(kOpponentCarsFolder);
  loadedBotCars.resize(botCarPrefabs.size());
}

void BotCarsLoader::PrepareBotCars(int number) {
  DeleteBossCar();
  for (const engine::Ref<AICarActor>& car : botCarsInUse)
    if (AICarActor* alive = car.get()) alive->gameObject().SetActive(false);
  botCarsInUse.clear();

  if (number > 0 && botCarPrefabs.empty()) {
    engine::Log::Warning(engine::Format("No opponent car templates under \"{0}\"; the race has no bots",
                                        kOpponentCarsFolder));
    number = 0;
  }
  if (number > 0) {
    const size_t count = botCarPrefabs.size();
    std::vector<std::pair<float, size_t>> keyed(count);
    // Sorting random keys shuffles the template indices, so no template repeats until all have
    // been used. With 3 templates and 5 bots, the first three cars take one template each in
    // random order, and the last two draw from all three again, where a repeat is allowed.
    for (size_t i = 0; i < count; ++i) keyed[i] = {engine::Random::Value(), i};
    std::sort(keyed.begin(), keyed.end());
    for (int i = 0; i < number; ++i) {
      const size_t index = static_cast<size_t>(i) < count
                               ? keyed[static_cast<size_t>(i)].second
                               : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)));
      if (AICarActor* car = TakeCarOfTemplate(index)) botCarsInUse.emplace_back(car);
    }
    AssignProfiles();
  }
  BotCarsInUseChanged.Invoke();
}

AICarActor* BotCarsLoader::TakeCarOfTemplate(size_t templateIndex) {
  std::vector<engine::Ref<AICarActor>>& pool = loadedBotCars[templateIndex];
  // Destroyed cars go first: a dead reference left in the pool could be handed out as a free car.
  std::erase_if(pool, [](const engine::Ref<AICarActor>& car) { return car.get() == nullptr; });
  for (const engine::Ref<AICarActor>& car : pool) {
    const bool inUse = std::any_of(botCarsInUse.begin(), botCarsInUse.end(),
                                   [&car](const engine::Ref<AICarActor>& used) { return used.get() == car.get(); });
    if (!inUse) return car.get();
  }
  // Every pooled car of this template is racing, so the pool grows by one. The new car stays there
  // for later races.
  AICarActor* car = MakeInactiveCar(*botCarPrefabs[templateIndex], botCarPrefabs[templateIndex]->path());
  if (car != nullptr) pool.emplace_back(car);
  return car;
}

const AICarProfile* BotCarsLoader::LoadProfile(const std::string& path) {
  const AICarProfile* profile = engine::ResourceStore::Current().LoadData<AICarProfile>(path);
  if (profile == nullptr) engine::Log::Error(engine::Format("Can't load AICarProfile \"{0}\"", path));
  return profile;
}

void BotCarsLoader::AssignProfiles() {
  std::vector<AICarActor*> unassigned;
  unassigned.reserve(botCarsInUse.size());
  for (const engine::Ref<AICarActor>& car : botCarsInUse) unassigned.push_back(car.get());
  const AIParameters& parameters = The::AIParameters();
  // Usages are served in list order, each taking a random number of cars from minNumber to
  // maxNumber inclusive; the + 1 is there because the upper bound of Range is exclusive. With 4
  // cars and a first usage of 1 to 2, two or three cars remain for the next usages, and those left
  // at the end get the default profile.
  for (const AICarProfileUsageDefinition& usage : parameters.AICarProfiles) {
    if (unassigned.empty()) break;
    const int n = engine::Random::Range(usage.minNumber, usage.maxNumber + 1);
    const AICarProfile* profile = LoadProfile(usage.aiCarProfile);
    for (int i = 0; i < n && !unassigned.empty(); ++i) {
      const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unassigned.size())));
      if (profile != nullptr) unassigned[pick]->ConfigureAIProfile(*profile);
      unassigned.erase(unassigned.begin() + static_cast<long>(pick));
    }
  }
  if (unassigned.empty()) return;
  if (const AICarProfile* fallback = LoadProfile(parameters.DefaultAICarProfile))
    for (AICarActor* car : unassigned) car->ConfigureAIProfile(*fallback);
}

void BotCarsLoader::PrepareBossCar(const BossParameters& bossParameters) {
  // Removes the old boss and hides the bots. It also raises BotCarsInUseChanged, so listeners hear
  // the event twice: first with an empty list, then after the boss has been tried.
  PrepareBotCars(0);
  auto prefab = engine::ResourceStore::Current().Load<engine::Template>(bossParameters.CarPrefab);
  if (prefab == nullptr) {
    engine::Log::Error(engine::Format("Boss car template \"{0}\" is missing", bossParameters.CarPrefab));
  } else if (AICarActor* boss = MakeInactiveCar(*prefab, bossParameters.CarPrefab)) {
    // Recorded before the profile is loaded, so the boss is listed even when its profile can't be
    // found.
    currentBossCar = boss;
    if (const AICarProfile* profile = LoadProfile(bossParameters.AIProfile)) boss->ConfigureAIProfile(*profile);
  }
  BotCarsInUseChanged.Invoke();
}

void BotCarsLoader::DeleteBossCar() {
  // The boss is not pooled, so it is destroyed instead of hidden. No event is raised here; the
  // Prepare methods do that once their lists are ready.
  if (AICarActor* boss = currentBossCar.get()) engine::Destroy(&boss->gameObject());
  currentBossCar = nullptr;
}

std::vector<CarActor*> BotCarsLoader::BotCarsInUse() const {
  std::vector<CarActor*> cars;
  cars.reserve(botCarsInUse.size() + 1);
  for (const engine::Ref<AICarActor>& car : botCarsInUse)
    if (AICarActor* alive = car.get()) cars.push_back(alive);
  if (AICarActor* boss = currentBossCar.get()) cars.push_back(boss);
  return cars;
}

}  // namespace game
