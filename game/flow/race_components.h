#pragma once
// Every component type and code-built template a level, a car or the race camera is made of.
// Registering twice is harmless.
namespace game {

void RegisterRaceComponents();

}  // namespace game
