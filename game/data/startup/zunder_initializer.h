#pragma once
// The publisher SDK as a start-up process, and the copy of its remote configuration into the
// tuning assets and catalogues.
#include "game/data/startup/initialization_process.h"

namespace game {

class ZunderInitializer final : public IInitializationProcess {
 public:
  // The SDK's own initialised flag.
  bool IsInitializationProcessCompleted() const override;

  // Reads the SDK's remote record as it is now (its defaults when nothing arrived) and applies it
  // in this order: in-game ads switch, store, countdown switch, car movement, third-person camera,
  // rewards and progression, car upgrades, levels. Each import is its own step: one that fails is
  // logged and leaves its shipped values, and the next one still runs.
  static void ApplyRemoteConfigSettings();
};

}  // namespace game
