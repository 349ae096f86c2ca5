#pragma once
// The publisher SDK's placement name of each rewarded-advert offer.
#include <string_view>

#include "game/data/types/ad_placement_type.h"

namespace game {

class AdPlacementTypeExtensions {
 public:
  AdPlacementTypeExtensions() = delete;
  // Empty for a value that is not a member.
  static std::string_view ToZunderPlacementName(EAdPlacementType placement);
};

}  // namespace game
