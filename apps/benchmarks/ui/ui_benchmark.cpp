// CPU cost of the UI pass per frame (layout, meshes, batching, the null backend's draw): the demo
// screen (20 buttons, 40 text labels, 3 layout groups, a scroll list of 30 rows) and the same with
// a 200-row list, unchanged and with one label's text changing each frame (a counter).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_pipeline.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_demo_screen.h"
#include "tests/support/allocations/allocation_counter.h"

namespace {

void RunUiFrames(benchmark::State& state, int rows, bool oneChange) {
  engine::Engine engine;
  engine::ResourceStore store{engine::AssetRoots::Find()};
  engine::FontLibrary::Reset();
  engine::ScriptedInputSource input;
  engine::InputSystem inputSystem(input);
  input.Add(0.0, engine::InputEvent::ScreenSize(1080, 2340));
  engine::NullRenderBackend backend;
  engine::RenderPipeline pipeline(backend);
  auto* root = engine::GameObject::Create("Demo");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::CanvasScaler>();
  engine::Canvas& canvas = *root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::GraphicRaycaster>();
  test::UiDemoScreen screen(canvas, rows);
  engine.RunFrames(3, 1.0f / 90.0f);
  engine::UiSystem& ui = *engine::UiSystem::Find();

  std::vector<std::string> counters;  // made up front: building the text is the game's cost
  for (int i = 0; i < 100; ++i) counters.push_back(std::to_string(1000 + i * 37));
  int64_t allocations = 0;
  int frames = 0;
  for (auto _ : state) {
    if (oneChange) screen.labels[7]->SetText(counters[frames % 100]);
    const int64_t before = test::AllocationCount();
    ui.UpdateCanvases();
    pipeline.Render();
    allocations += test::AllocationCount() - before;
    ++frames;
  }
  state.counters["draw_calls"] = backend.lastFrame().uiDrawCalls;
  state.counters["quads"] = backend.lastFrame().uiQuads;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  engine.Shutdown();
  engine::FontLibrary::Reset();
}

void BM_DemoScreenUnchanged(benchmark::State& state) { RunUiFrames(state, 30, false); }
void BM_DemoScreenOneLabelChanging(benchmark::State& state) { RunUiFrames(state, 30, true); }
void BM_ScrollList200Unchanged(benchmark::State& state) { RunUiFrames(state, 200, false); }
void BM_ScrollList200OneLabelChanging(benchmark::State& state) { RunUiFrames(state, 200, true); }

BENCHMARK(BM_DemoScreenUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoScreenOneLabelChanging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollList200Unchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollList200OneLabelChanging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
