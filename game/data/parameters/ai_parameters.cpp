/*
 * Binds the opponent tuning record to its resource path; data_asset.h stays out of the header.
 */
#include "game/data/parameters/ai_parameters.h"

#include "game/data/parameters/data_asset.h"

namespace game {

AIParameters& AIParameters::Instance() { return DataAssetInstance<AIParameters>::Get(kResourcePath); }

}  // namespace game
