#pragma once
// The game's sound output: the sound device where one opens, else offline rendering (no device, or
// SDL_AUDIODRIVER=dummy as on CI), so the game runs the same either way.
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace game_app {

// Hooks into `engine`, which must outlive the result.
std::unique_ptr<engine::AudioSystem> CreateGameAudio(engine::Engine& engine);

}  // namespace game_app
