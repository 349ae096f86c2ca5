/*
 * Stands in for a real renderer and turns the calls of a frame into plain records that tests can
 * inspect. BeginFrame empties both lists, DrawPass and Blit append in call order, and the records
 * stay readable after EndFrame until the next frame begins. Textures and materials are reduced to
 * copied values, so a record doesn't depend on them staying alive or unchanged.
 */
#pragma once
// A headless backend that keeps what the last frame asked for: each camera pass's target and each
// image effect's full-screen pass with the material values it was drawn with.
#include <string>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/shader.h"

namespace test {

class RecordingRenderBackend final : public engine::RenderBackend {
 public:
  struct Target {
    std::string name;  // empty: the screen
    int width = 0, height = 0, depthBits = 0;
    engine::FilterMode filter = engine::FilterMode::Bilinear;
  };
  struct Pass {
    Target target;
    bool writeBlurMask = false;
    int batches = 0;
  };
  // The material fields keep their zero, false or empty defaults when the blit has no material.
  struct BlitRecord {
    Target source, destination;
    std::string shader;  // empty: a copy
    int pass = 0;
    float samples = 0, effectAmount = 0, radius = 0;
    bool sourceTextureSet = false;
  };

  RecordingRenderBackend(int width, int height) : width_(width), height_(height) {}
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void BeginFrame(const engine::FrameEnvironment&) override {
    passes.clear();
    blits.clear();
  }
  void DrawPass(const engine::CameraPass& pass) override {
    passes.push_back({Of(pass.target.get()), pass.writeBlurMask, static_cast<int>(pass.batches.size())});
  }
  void Blit(const engine::BlitCommand& command) override {
    BlitRecord b;
    b.source = Of(command.source.get());
    b.destination = Of(command.destination.get());
    if (const engine::Material* m = command.material) {
      b.shader = m->shaderName();
      b.samples = m->GetFloat(engine::Shader::PropertyToID("_Samples"));
      b.effectAmount = m->GetFloat(engine::Shader::PropertyToID("_EffectAmount"));
      b.radius = m->GetFloat(engine::Shader::PropertyToID("_Radius"));
      // Keeps whether a texture was bound, not which one.
      b.sourceTextureSet = m->GetTexture(engine::Shader::PropertyToID("_SourceTexture")) != nullptr;
    }
    // Taken from the command, so it is recorded for plain copies too.
    b.pass = command.pass;
    blits.push_back(b);
  }
  void EndFrame() override {}

  std::vector<Pass> passes;
  std::vector<BlitRecord> blits;

 private:
  static Target Of(const engine::RenderTexture* t) {
    // A null target means the screen and gives an empty name with zero sizes, not the backend's
    // own width and height.
    if (t == nullptr) return {};
    return {t->name, t->width, t->height, t->depthBits, t->filterMode};
  }
  int width_, height_;
};

}  // namespace test
