#include "apps/game/window_platform.h"

#include <SDL.h>

namespace game_app {
namespace {
constexpr engine::Color kClearColor{0.10f, 0.14f, 0.22f, 1.0f};
}  // namespace

WindowPlatform::WindowPlatform(const engine::GlWindowSettings& settings)
    : window_(settings),
      source_(window_.sdlWindow()),
      input_(source_),
      renderHook_(engine::Engine::Current().AddHook(engine::FramePhase::Render, [this] {
        window_.Clear(kClearColor);
        window_.Present();
      })) {}

WindowPlatform::~WindowPlatform() { engine::Engine::Current().RemoveHook(renderHook_); }

double WindowPlatform::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace game_app
