/*
 * Renders through a hook in the engine's Render phase, so a current engine must exist before
 * construction and still exist at destruction, when the hook is removed.
 */
#include "apps/game/headless_platform.h"

#include <chrono>

namespace game_app {

HeadlessPlatform::HeadlessPlatform(int tapFrame)
    : tapSource_(source_, tapFrame),
      input_(tapSource_),
      pipeline_(backend_),
      renderHook_(engine::Engine::Current().AddHook(engine::FramePhase::Render, [this] { pipeline_.Render(); })) {}

HeadlessPlatform::~HeadlessPlatform() { engine::Engine::Current().RemoveHook(renderHook_); }

double HeadlessPlatform::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace game_app
