/*
 * Picks the modifiers of one kind that cover a track position and orders them by priority while
 * collecting them, so no separate sort is needed. The form that returns a list only wraps the one
 * that fills the caller's list.
 */
#include "game/race/track/race_track_area_modifiers_applying_utility.h"

#include <algorithm>

namespace game::RaceTrackAreaModifiersApplyingUtility {

std::vector<RaceTrackAreaModifierBase*> GetRaceTrackAreaModifiers(
    const std::vector<engine::Ref<RaceTrackAreaModifierBase>>& raceTrackAreaModifiers, double raceTrackPercent,
    ERaceTrackAreaModifierType modifiersType) {
  std::vector<RaceTrackAreaModifierBase*> taken;
  GetRaceTrackAreaModifiers(raceTrackAreaModifiers, raceTrackPercent, modifiersType, taken);
  return taken;
}

void GetRaceTrackAreaModifiers(const std::vector<engine::Ref<RaceTrackAreaModifierBase>>& raceTrackAreaModifiers,
                               double raceTrackPercent, ERaceTrackAreaModifierType modifiersType,
                               std::vector<RaceTrackAreaModifierBase*>& taken) {
  taken.clear();
  for (const engine::Ref<RaceTrackAreaModifierBase>& ref : raceTrackAreaModifiers) {
    RaceTrackAreaModifierBase* modifier = ref.get();
    // The null test must come first, since the other two call into the modifier.
    if (modifier == nullptr || modifier->Type() != modifiersType || !modifier->IsInTheArea(raceTrackPercent)) continue;
    const int priority = modifier->Priority();
    // Stops at the first strictly lower priority, so equals go in behind those already taken:
    // priorities 0, 100, 0 end up as 100, first 0, second 0.
    const auto lower = std::find_if(taken.begin(), taken.end(),
                                    [priority](const RaceTrackAreaModifierBase* other) { return other->Priority() < priority; });
    taken.insert(lower, modifier);
  }
}

}  // namespace game::RaceTrackAreaModifiersApplyingUtility
