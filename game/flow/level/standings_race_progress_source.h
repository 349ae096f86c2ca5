#pragma once
// The opponents' view of the current race's standings records.
#include "game/race/ai/driver/car_race_progress.h"

namespace game {

class StandingsRaceProgressSource final : public ICarRaceProgressSource {
 public:
  bool TryGetRaceProgress(const CarActor& car, CarRaceProgress& progress) const override;
};

}  // namespace game
