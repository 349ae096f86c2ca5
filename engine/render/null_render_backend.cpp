/*
 * Adds up the work of a frame from the passes, UI lists and blits it is given. BeginFrame zeroes
 * the counts, so they stay readable after the frame until the next one begins.
 */
#include "engine/render/null_render_backend.h"

#include "engine/input/screen.h"

namespace engine {

int NullRenderBackend::screenWidth() const { return Screen::width(); }
int NullRenderBackend::screenHeight() const { return Screen::height(); }

void NullRenderBackend::BeginFrame(const FrameEnvironment& environment) {
  counts_ = Counts{};
  environment_ = environment;
}

void NullRenderBackend::DrawPass(const CameraPass& pass) {
  ++counts_.passes;
  counts_.drawCalls += static_cast<int>(pass.batches.size());
  for (const DrawBatch& batch : pass.batches) {
    counts_.instances += batch.count;
    // The batch's first item stands for all its instances: a mesh with 36 indices drawn 10 times
    // counts 120 triangles.
    const DrawItem& item = pass.items[static_cast<size_t>(batch.first)];
    if (item.topology == MeshTopology::Triangles)
      counts_.triangles += batch.count * static_cast<int>(item.mesh->triangles.size() / 3);
  }
}

}  // namespace engine

namespace engine {

void NullRenderBackend::DrawUi(const UiDrawList& list) {
  counts_.uiDrawCalls += static_cast<int>(list.commands.size());
  counts_.drawCalls += static_cast<int>(list.commands.size());
  // Four vertices make a quad of two triangles, so 40 vertices give 10 quads and 20 triangles.
  counts_.uiQuads += static_cast<int>(list.vertices.size() / 4);
  counts_.triangles += static_cast<int>(list.vertices.size() / 2);
}

}  // namespace engine
