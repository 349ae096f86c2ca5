#include "game/data/parameters/battle_pass_settings.h"

#include "engine/resources/resource_store.h"

namespace game {

std::shared_ptr<const engine::Template> BattlePassPrizeSettings::PrizeContentPrefab() const {
  // The store checks the joined path, so a remote name cannot leave the prize folder.
  if (prizeContentPrefab == nullptr && !PrizeContentPrefabName.empty())
    prizeContentPrefab =
        engine::ResourceStore::Current().Load<engine::Template>(kPrizeContentFolder + PrizeContentPrefabName);
  return prizeContentPrefab;
}

}  // namespace game
