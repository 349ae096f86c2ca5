#pragma once
// The project's 32 named layers and layer masks.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace engine {

struct LayerPair {
  std::string_view first;
  std::string_view second;
};

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  // -1 for a name that is not a layer.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed or out-of-range layer.
  static std::string_view LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  // The project's layer pairs that never collide: the collision matrix a physics world starts from.
  static std::span<const LayerPair> IgnoredCollisions();
  static constexpr uint32_t All = 0xFFFFFFFFu;
  static constexpr bool Contains(uint32_t mask, int layer) {
    return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
  }
};

}  // namespace engine
