#pragma once
// The headless backend: takes the passes the pipeline builds and draws nothing. It counts what a
// GPU would have been asked to do, so tests and benchmarks see the real draw-call numbers.
#include "engine/render/render_backend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
 public:
  struct Counts {
    int passes = 0;
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int uiDrawCalls = 0;  // also counted in drawCalls
    int uiQuads = 0;
    int blits = 0;  // also counted in drawCalls
  };

  int screenWidth() const override;
  int screenHeight() const override;
  void BeginFrame(const FrameEnvironment& environment) override;
  void DrawPass(const CameraPass& pass) override;
  void DrawUi(const UiDrawList& list) override;
  void Blit(const BlitCommand&) override {
    ++counts_.blits;
    ++counts_.drawCalls;
  }
  void EndFrame() override {}

  // What the last frame asked for.
  const Counts& lastFrame() const { return counts_; }
  const FrameEnvironment& environment() const { return environment_; }

 private:
  Counts counts_;
  FrameEnvironment environment_;
};

}  // namespace engine
