#pragma once
// Which modifiers of a kind apply at a track position, highest priority first.
#include <vector>

#include "engine/core/object.h"
#include "game/race/track/race_track_area_modifier.h"

namespace game::RaceTrackAreaModifiersApplyingUtility {

// A new list; equal priorities keep the array's order. Destroyed modifiers are left out.
std::vector<RaceTrackAreaModifierBase*> GetRaceTrackAreaModifiers(
    const std::vector<engine::Ref<RaceTrackAreaModifierBase>>& raceTrackAreaModifiers, double raceTrackPercent,
    ERaceTrackAreaModifierType modifiersType);
// The same into `taken` (emptied first), which allocates nothing while it has room.
void GetRaceTrackAreaModifiers(const std::vector<engine::Ref<RaceTrackAreaModifierBase>>& raceTrackAreaModifiers,
                               double raceTrackPercent, ERaceTrackAreaModifierType modifiersType,
                               std::vector<RaceTrackAreaModifierBase*>& taken);

}  // namespace game::RaceTrackAreaModifiersApplyingUtility
