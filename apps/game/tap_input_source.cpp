/*
 * Lets the inner source update the state first, then adds the tap's press and release on top, each
 * in its own frame by the engine's count.
 */
#include "apps/game/tap_input_source.h"

#include "engine/core/time.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"

namespace game_app {
namespace {

constexpr engine::InputEvent::PointerId kTapFinger = 1;

}  // namespace

void TapInputSource::Poll(engine::InputState& state, double now) {
  inner_.Poll(state, now);
  if (tapFrame_ <= 0) return;
  const int frame = engine::Time::frameCount();
  // Worked out after the inner poll, from the size the state has then: 540x960 gives (270, 480).
  const engine::Vector2 centre{state.width() * 0.5f, state.height() * 0.5f};
  if (frame == tapFrame_) state.Apply(engine::InputEvent::FingerDown(kTapFinger, centre));
  if (frame == tapFrame_ + 1) state.Apply(engine::InputEvent::FingerUp(kTapFinger, centre));
}

}  // namespace game_app
