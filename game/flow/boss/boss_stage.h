#pragma once
// The boss's entrance as the main scene holds it: an arch over the road with stage lights and the
// boss's name on a banner, the starter figure (its animator plays "Arrive" on the arrival trigger
// and steps off the road on "Countdown") and the camera target. Built from the procedural meshes;
// the scene starts hidden.
namespace game {

class BossCutScene;

BossCutScene& BuildBossCutScene();

}  // namespace game
