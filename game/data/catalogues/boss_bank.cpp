/*
 * Gets the boss catalogue from the shared data-asset accessor by its path.
 */
#include "game/data/catalogues/boss_bank.h"

#include "game/data/parameters/data_asset.h"

namespace game {

BossBank& BossBank::Instance() { return DataAssetInstance<BossBank>::Get(kResourcePath); }

}  // namespace game
