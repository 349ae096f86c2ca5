/*
 * Keeps a process-wide list of engine and overlay pairs, searched by the engine's address. It
 * holds plain pointers and owns neither side, so an overlay has to be unregistered before it is
 * destroyed.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/ui_draw_list.h"

namespace engine {
namespace {
std::vector<std::pair<const Engine*, UiOverlay*>>& Overlays() {
  static std::vector<std::pair<const Engine*, UiOverlay*>> overlays;
  return overlays;
}
}  // namespace

void UiOverlay::Set(const Engine& engine, UiOverlay* overlay) {
  auto& overlays = Overlays();
  // Removing the old entry first keeps one per engine.
  std::erase_if(overlays, [&](const auto& entry) { return entry.first == &engine; });
  if (overlay != nullptr) overlays.emplace_back(&engine, overlay);
}

UiOverlay* UiOverlay::Of(const Engine& engine) {
  for (const auto& [owner, overlay] : Overlays())
    if (owner == &engine) return overlay;
  return nullptr;
}

}  // namespace engine
