/*
 * Ties the three cosmetic banks to their assets, each fetched through the shared accessor with the
 * path its own class declares.
 */
#include "game/data/catalogues/car_cosmetic_banks.h"

#include "game/data/parameters/data_asset.h"

namespace game {

CarTiresBank& CarTiresBank::Instance() { return DataAssetInstance<CarTiresBank>::Get(kResourcePath); }
CarSkinsBank& CarSkinsBank::Instance() { return DataAssetInstance<CarSkinsBank>::Get(kResourcePath); }
CarNeonsBank& CarNeonsBank::Instance() { return DataAssetInstance<CarNeonsBank>::Get(kResourcePath); }

}  // namespace game
