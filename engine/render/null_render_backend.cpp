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
    const DrawItem& item = pass.items[static_cast<size_t>(batch.first)];
    if (item.topology == MeshTopology::Triangles)
      counts_.triangles += batch.count * static_cast<int>(item.mesh->triangles.size() / 3);
  }
}

}  // namespace engine
