#pragma once
// Jumps straight to a level through the normal level transition, whatever is running.
namespace game {

class DebugLevelJump {
 public:
  DebugLevelJump() = delete;
  // Index saved, tracked animations, the race, the input, the Animations layer and the camera
  // animation stopped, the cars put away, then the transition to the level.
  static void JumpToLevel(int levelIndex);
};

}  // namespace game
