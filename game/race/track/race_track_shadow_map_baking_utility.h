#pragma once
// The shadow strip: one row of pixels along the track that shaders sample at u = distance / length.
#include <memory>
#include <vector>

#include "engine/render/texture2d.h"

namespace game {

class RoadSlicesMap;
class ShadowArea;

namespace RaceTrackShadowMapBakingUtility {

// The colour outside every area (transparent white), and the whole strip of a level without areas.
inline constexpr engine::Color32 kOutsideColor{255, 255, 255, 0};
inline constexpr engine::Color32 kNoAreasColor{255, 255, 255, 255};
inline constexpr float kMetresPerPixel = 0.5f;

// Areas in track order, not overlapping. One pixel per half metre, at most `maxTextureWidth`
// pixels: a longer track is sampled at width evenly spaced positions instead. No areas, no map or
// a track of no length give the 1 x 1 opaque white strip.
std::shared_ptr<engine::Texture2D> CalculateShadowMap(const RoadSlicesMap* roadSlicesMap,
                                                      const std::vector<const ShadowArea*>& shadowAreas,
                                                      int maxTextureWidth);

}  // namespace RaceTrackShadowMapBakingUtility
}  // namespace game
