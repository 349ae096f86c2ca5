// The game: options, the resource store (stopping when the game's data is not there), the
// platform (a window or none), the boot through EnterPoint, then the frame loop.
#include <SDL_main.h>

#include <exception>

#include "apps/game/frame_loop.h"
#include "apps/game/game_audio.h"
#include "apps/game/platform.h"
#include "engine/core/app_options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/platform/sdl_platform.h"
#include "engine/resources/resource_store.h"
#include "game/data/startup/enter_point.h"
#include "game/data/startup/game_data_check.h"
#include "sdk/haptics/sdl/sdl_haptics.h"
#ifdef RACE_DEV_MENU
#include "game/devtools/dev_tools.h"
#endif

namespace {

// Exit code for a failed data check or an exception; wrong options give 2 instead.
constexpr int kGameStopped = 1;

}  // namespace

int main(int argc, char* argv[]) {
  engine::UseSdlPlatform();
  sdk::Haptics::SetDeviceBackendSource(&sdk::OpenSdlHapticsDevice);
  const engine::AppOptions& options = engine::AppOptions::Parse(argc, argv);
  if (!options.error.empty()) {
    engine::Log::Error(options.error);
    return 2;
  }
  // Engine and store stand outside the try block so that they outlive the platform and the audio,
  // whose ties to the engine must be undone while it exists, also when an exception unwinds them.
  engine::Engine engine;
  engine::ResourceStore store;
  if (!game::CheckGameData(store)) return kGameStopped;
  try {
    // Comes before the boot, so a window that can't be opened throws before any game state is set
    // up. The audio, made after it, is destroyed before it.
    auto platform = game_app::CreatePlatform(options);
    auto audio = game_app::CreateGameAudio(engine);
    game::EnterPoint::Boot();
#ifdef RACE_DEV_MENU
    game::CreateDevTools();
#endif
    game_app::RunFrameLoop(engine, *platform, options.frames, options.fpsLogSeconds);
    game::EnterPoint::Shutdown();
    // Asked only after the loop, because a screenshot is written during one of its frames.
    if (platform->failed()) return 1;
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("The game stopped: {0}", e.what()));
    return kGameStopped;
  }
  return 0;
}
