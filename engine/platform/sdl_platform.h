#pragma once
// The folders only the platform knows, through SDL: where the executable lies (an installed game
// finds its assets beside it) and the per-user folder for the saves. An executable with a platform
// (the game) calls this first thing; a headless one (the race runner, tests) does without, and
// never loads SDL and the libraries it brings.
namespace engine {

void UseSdlPlatform();

}  // namespace engine
