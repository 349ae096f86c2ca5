#pragma once
// Counts the opponents' real respawns (CarRespawned). The runner's respawn records are crash
// detections, and a finished bot that stands still past the line is detected as stuck every step
// while it ignores the respawn, so those records overstate respawns. Arm before the race, Disarm after.
namespace game {
class CarActor;
}

namespace race_benchmark {

class RespawnCounter {
 public:
  void Arm();
  void Disarm();

  int opponentRespawns() const { return opponentRespawns_; }

 private:
  void OnCarRespawned(game::CarActor* car);

  int opponentRespawns_ = 0;
};

}  // namespace race_benchmark
