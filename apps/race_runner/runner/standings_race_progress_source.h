#pragma once
// The opponents' view of the current race's standings records.
#include "game/race/ai/driver/car_race_progress.h"

namespace race_runner {

class StandingsRaceProgressSource final : public game::ICarRaceProgressSource {
 public:
  bool TryGetRaceProgress(const game::CarActor& car, game::CarRaceProgress& progress) const override;
};

}  // namespace race_runner
