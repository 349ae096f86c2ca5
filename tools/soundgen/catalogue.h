#pragma once
// Every clip the game plays, with the mixer group it is routed to and how it is made. Paths are
// relative to "Sounds"; files are written as "<path>.wav".
#include <string>
#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

enum class ClipKind { Effect, Loop, Music };

struct ClipSpec {
  const char* path;
  ClipKind kind;
  const char* group;  // a group of the mixer; the default group's clips are not listed in a map
  Buffer (*make)();
};

const std::vector<ClipSpec>& Catalogue();

// Makers, one per family of sounds.
Buffer EngineOnLow();
Buffer EngineOnMid();
Buffer EngineOnHigh();
Buffer EngineOffLow();
Buffer EngineOffHigh();
Buffer EngineAccel();
Buffer GearShift();
Buffer TyreSkid();
Buffer CarCrash();
Buffer Respawn();
Buffer ObstacleMetal();
Buffer ObstacleWood();
Buffer ObstaclePlastic();
Buffer ObstacleGlass();
Buffer ObstacleWarning();
Buffer ObstacleActivate();
Buffer Explosion();
Buffer Sparks();
Buffer Smoke();
Buffer Debris();
Buffer Dust();
Buffer ButtonClick();
Buffer WindowOpen();
Buffer PopupOpen();
Buffer Reward();
Buffer Coins();
Buffer Upgrade();
Buffer CountdownTick();
Buffer CountdownGo();
Buffer FinishWin();
Buffer FinishLose();
Buffer MenuTheme();
Buffer RaceThemeOne();
Buffer RaceThemeTwo();

}  // namespace soundgen
