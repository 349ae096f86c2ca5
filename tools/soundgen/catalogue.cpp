/*
 * Binds each clip path to its kind, its mixer group and the function that synthesises it. The
 * generator's main program walks the table in order, calling each maker and writing its samples to
 * disk, while SoundParamsJson walks it again and sorts the paths by group name. Building the table
 * makes no audio: rows hold plain function pointers, and a maker runs when a caller invokes it.
 */
#include "tools/soundgen/catalogue.h"

namespace soundgen {

// The reference stays valid until the program exits, and the rows point to string literals, so
// callers may keep the paths and groups without copying.
const std::vector<ClipSpec>& Catalogue() {
  // Filled on the first call and shared by later ones. Group strings must match the names in
  // MainMixerJson letter for letter, since SoundParamsJson compares them as text. A path is also
  // the seed of its clip's noise, so renaming a clip can change how it sounds, not just where it
  // is written.
  static const std::vector<ClipSpec> clips = {
      {"Engine/engine_on_low", ClipKind::Loop, "Engine", EngineOnLow},
      {"Engine/engine_on_mid", ClipKind::Loop, "Engine", EngineOnMid},
      {"Engine/engine_on_high", ClipKind::Loop, "Engine", EngineOnHigh},
      {"Engine/engine_off_low", ClipKind::Loop, "Engine", EngineOffLow},
      {"Engine/engine_off_high", ClipKind::Loop, "Engine", EngineOffHigh},
      {"Engine/engine_accel", ClipKind::Loop, "Engine", EngineAccel},
      {"Engine/gear_shift", ClipKind::Effect, "Engine", GearShift},
      {"Car/tyre_skid", ClipKind::Loop, "World", TyreSkid},
      {"Car/car_crash", ClipKind::Effect, "World", CarCrash},
      {"Car/respawn", ClipKind::Effect, "World", Respawn},
      {"Obstacles/obs_metal", ClipKind::Effect, "World", ObstacleMetal},
      {"Obstacles/obs_wood", ClipKind::Effect, "World", ObstacleWood},
      {"Obstacles/obs_plastic", ClipKind::Effect, "World", ObstaclePlastic},
      {"Obstacles/obs_glass", ClipKind::Effect, "World", ObstacleGlass},
      {"Obstacles/obs_warning", ClipKind::Effect, "World", ObstacleWarning},
      {"Obstacles/obs_activate", ClipKind::Effect, "World", ObstacleActivate},
      {"VFX/explosion", ClipKind::Effect, "World", Explosion},
      {"VFX/sparks", ClipKind::Effect, "World", Sparks},
      {"VFX/smoke", ClipKind::Effect, "World", Smoke},
      {"VFX/debris", ClipKind::Effect, "World", Debris},
      {"VFX/dust", ClipKind::Effect, "World", Dust},
      {"UI/button_click", ClipKind::Effect, "UI", ButtonClick},
      {"UI/window_open", ClipKind::Effect, "UI", WindowOpen},
      {"UI/popup_open", ClipKind::Effect, "UI", PopupOpen},
      {"UI/reward", ClipKind::Effect, "UI", Reward},
      {"UI/coins", ClipKind::Effect, "UI", Coins},
      {"UI/upgrade", ClipKind::Effect, "UI", Upgrade},
      {"Race/countdown_tick", ClipKind::Effect, "UI", CountdownTick},
      {"Race/countdown_go", ClipKind::Effect, "UI", CountdownGo},
      {"Race/finish_win", ClipKind::Effect, "UI", FinishWin},
      {"Race/finish_lose", ClipKind::Effect, "UI", FinishLose},
      {"Music/menu_theme", ClipKind::Music, "Themes", MenuTheme},
      {"Music/race_theme_1", ClipKind::Music, "Themes", RaceThemeOne},
      {"Music/race_theme_2", ClipKind::Music, "Themes", RaceThemeTwo},
  };
  return clips;
}

}  // namespace soundgen
