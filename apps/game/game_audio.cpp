#include "apps/game/game_audio.h"

namespace game_app {

// The audio system logs which output it took.
std::unique_ptr<engine::AudioSystem> CreateGameAudio(engine::Engine& engine) {
  return std::make_unique<engine::AudioSystem>(engine, engine::AudioOutput::Automatic);
}

}  // namespace game_app
