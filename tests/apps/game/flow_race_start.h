#pragma once
// The game's flow from its start screen through the countdown to the racing cars, for tests that
// watch a race as the game runs it: every window answers with its default button.
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input_source.h"
#include "game/data/the.h"
#include "game/flow/level/level.h"
#include "game/flow/level/race_phase.h"

namespace test {

// The cars of a race of the shipped levels: the player's and the opponents.
inline int CarsOnGrid() { return 1 + game::The::GlobalGameParameters().OpponentCarsNumber(); }

// Runs frames of `frame` seconds until the race is on (at most `maxSeconds`), then puts the
// finger down afresh at (x, y) for the player's car to read it; false when no race started.
inline bool RunUntilRacing(engine::Engine& engine, float frame, engine::ScriptedInputSource& input, float x, float y,
                           double maxSeconds = 10.0) {
  for (int i = 0; i < static_cast<int>(maxSeconds / frame); ++i) {
    if (game::Level::Current() != nullptr && game::RacePhase::Current() == game::ERacePhase::Racing) {
      const double now = engine::Time::unscaledTime();
      input.Add(now, engine::InputEvent::FingerUp(1, {x, y}));
      input.Add(now + frame, engine::InputEvent::FingerDown(1, {x, y}));
      engine.RunFrame(frame);
      return true;
    }
    engine.RunFrame(frame);
  }
  return false;
}

}  // namespace test
