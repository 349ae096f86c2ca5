/*
 * Loads the shared tuning record on first use through DataAssetInstance.
 */
#include "game/data/parameters/global_game_parameters.h"

#include "game/data/parameters/data_asset.h"

namespace game {

GlobalGameParameters& GlobalGameParameters::Instance() {
  return DataAssetInstance<GlobalGameParameters>::Get(kResourcePath);
}

}  // namespace game
