#pragma once
// Input from SDL: mouse, touch screen, keys and window size. It pumps SDL's event queue, so it also
// notices when the window is closed.
#include <functional>

#include "engine/input/input_source.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlInputSource : public InputSource {
 public:
  explicit SdlInputSource(SDL_Window* window);
  void Poll(InputState& state, double now) override;
  bool quitRequested() const { return quitRequested_; }
  // Sees every event first; an event it returns true for (an overlay took it) is not the game's.
  void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { filter_ = std::move(filter); }

 private:
  void Handle(const SDL_Event& event, InputState& state);
  void ReportScreenSize(InputState& state);
  // Window coordinates (top-left origin, y down) to screen pixels (bottom-left origin, y up).
  Vector2 ToScreen(float windowX, float windowY) const;

  SDL_Window* window_;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  float pixelsPerWindowUnit_ = 1.0f;
  bool sizeReported_ = false;
  bool quitRequested_ = false;
  std::function<bool(const SDL_Event&)> filter_;
};

}  // namespace engine
