#pragma once
// Ordinal places as both place labels write them.
namespace game {

// 1 "st", 2 "nd", 3 "rd", anything else (0, negative, 4 and above, 11, 12, 13) "th".
const char* PlaceSuffix(int place);

}  // namespace game
