// Reading a baked level's JSON text, the largest text a race loads: ParseJson against nlohmann's
// parser alone on the same text. Each iteration also frees the value it made, as a level load does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/resources/asset_roots.h"
#include "engine/resources/resource_store.h"
#include "engine/serialize/json_text.h"

namespace {

std::string BakedLevelText(const char* level) {
  return engine::ResourceStore::ReadFile(engine::AssetRoots::Find().generated / "LevelPrefabs" /
                                         (std::string(level) + ".json"))
      .value_or(std::string());
}

template <class Parse>
void MeasureParse(benchmark::State& state, const char* level, Parse parse) {
  const std::string text = BakedLevelText(level);
  if (text.empty()) {
    state.SkipWithError("no baked level: build the track_levels target");
    return;
  }
  for (auto _ : state) {
    engine::Json value = parse(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParseJson(benchmark::State& state, const char* level) {
  MeasureParse(state, level, [](const std::string& text) { return engine::ParseJson(text).value; });
}

void BM_NlohmannParse(benchmark::State& state, const char* level) {
  MeasureParse(state, level, [](const std::string& text) { return engine::Json::parse(text); });
}

BENCHMARK_CAPTURE(BM_ParseJson, Level_03, "Level_03")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NlohmannParse, Level_03, "Level_03")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
