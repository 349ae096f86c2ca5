/*
 * Picks the English ordinal ending for a race place, with "th" as the fallback.
 */
#include "game/ui/hud/place_text.h"

namespace game {

const char* PlaceSuffix(int place) {
  switch (place) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

}  // namespace game
