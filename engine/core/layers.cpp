#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {

// The project's layer table. Physics and cameras filter by these names.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Road", "ObstacleTrigger", "Car", "Obstacle", "PitstopRender", "GarageRender", "Scenery", "Traffic",
    "CarTrigger", "TrafficTrigger", "CannonBullet",
};

// Pairs every physics world starts with switched off. Triggers hear a car through its trigger box,
// which carries the receivers: its body entering them (it always does with the box) tells nobody
// anything, and against the road mesh the box only cost a box-against-triangles test every step.
// A traffic vehicle's trigger knocks it loose: the road under it, the wall triggers beside it and
// other traffic must never reach it. The cannon's bullets fly through triggers and burst only on
// "Road" and "Car" (BulletCannon), so nothing else needs to meet them.
constexpr std::array<LayerPair, 10> kIgnoredCollisions = {{
    {"CarTrigger", "Road"},
    {"Car", "ObstacleTrigger"},
    {"Car", "CarTrigger"},
    {"TrafficTrigger", "Road"},
    {"TrafficTrigger", "ObstacleTrigger"},
    {"TrafficTrigger", "Traffic"},
    {"TrafficTrigger", "TrafficTrigger"},
    {"CannonBullet", "ObstacleTrigger"},
    {"CannonBullet", "CarTrigger"},
    {"CannonBullet", "TrafficTrigger"},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (kLayerNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return kLayerNames[static_cast<size_t>(layer)];
}

std::span<const LayerPair> LayerMask::IgnoredCollisions() { return kIgnoredCollisions; }

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace engine
