/*
 * Bakes the shadow areas into a one-row texture by walking the pixels from the track's start to
 * its end. Because the areas come in track order, a single cursor moves forward through them and
 * earlier ones are not searched again.
 */
#include "game/race/track/race_track_shadow_map_baking_utility.h"

#include "game/race/track/race_track_area_modifier.h"
#include "game/race/track/road_slices_map.h"

namespace game::RaceTrackShadowMapBakingUtility {

using engine::Texture2D;

std::shared_ptr<Texture2D> CalculateShadowMap(const RoadSlicesMap* roadSlicesMap,
                                              const std::vector<const ShadowArea*>& shadowAreas, int maxTextureWidth) {
  const float trackLength = roadSlicesMap != nullptr ? roadSlicesMap->TrackLength() : 0.0f;
  // Truncates, so 100.9 m gives 201 pixels; a track under half a metre gives 0 and takes the 1 x 1
  // strip.
  const int fullWidth = static_cast<int>(trackLength / kMetresPerPixel);
  if (shadowAreas.empty() || fullWidth < 1) {
    auto strip = std::make_shared<Texture2D>(1, 1);
    strip->SetPixel(0, 0, kNoAreasColor);
    strip->Apply();
    return strip;
  }
  // A maximum of 0 or less means no limit.
  const bool resampled = maxTextureWidth > 0 && fullWidth > maxTextureWidth;
  const int width = resampled ? maxTextureWidth : fullWidth;
  auto strip = std::make_shared<Texture2D>(width, 1);

  const ShadowArea* current = nullptr;
  size_t candidate = 0;
  for (int i = 0; i < width; ++i) {
    // Exact numerators, so an area bound such as 0.1 falls on the pixel it names.
    const float s = resampled ? static_cast<float>(i) / static_cast<float>(width)
                              : static_cast<float>(i) * kMetresPerPixel / trackLength;
    // The end bound is not part of the area, so a position exactly on it goes on to look for the
    // next area.
    if (current != nullptr && s < current->AreaEndPercent()) {
      strip->SetPixel(i, 0, engine::Color32::From(current->SampleShadowColor(s)));
      continue;
    }
    if (current != nullptr) {
      // Moves past one area only. Areas narrower than the pixel step can fall between two samples,
      // so the search below still tries every later one.
      ++candidate;
      current = nullptr;
    }
    strip->SetPixel(i, 0, kOutsideColor);
    for (size_t k = candidate; k < shadowAreas.size(); ++k) {
      const ShadowArea* area = shadowAreas[k];
      if (area != nullptr && area->AreaStartPercent() <= s && s < area->AreaEndPercent()) {
        current = area;
        break;
      }
    }
  }
  strip->Apply();
  return strip;
}

}  // namespace game::RaceTrackShadowMapBakingUtility
