/*
 * Tests whether a track position lies in a modifier's stretch, samples a shadow area's colour
 * there, and registers the modifier components so that templates can contain them.
 */
#include "game/race/track/race_track_area_modifier.h"

#include "engine/math/scalar.h"
#include "engine/resources/template_fields.h"
#include "game/race/track/road_slice_point.h"

namespace game {

// Compares in double, so a position close to a bound isn't first rounded to float.
bool RaceTrackAreaModifierBase::IsInTheArea(double raceTrackPointNormalizedPosition) const {
  return static_cast<double>(areaNormalizedRange.min) <= raceTrackPointNormalizedPosition &&
         raceTrackPointNormalizedPosition <= static_cast<double>(areaNormalizedRange.max);
}

// For an area from 0.2 to 0.6, position 0.3 gives t = 0.25; with the default linear curve that is
// a quarter of the way from starColor to endColor.
engine::Color ShadowArea::SampleShadowColor(float samplePointDistanceFromStartPercent) const {
  const float t = engine::Mathf::Clamp01(
      SpanFraction(areaNormalizedRange.min, areaNormalizedRange.max, samplePointDistanceFromStartPercent));
  const float a = m_Parameters.shadowFaloffCurve.Evaluate(t);
  return engine::Color::Lerp(m_Parameters.starColor, m_Parameters.endColor, a);
}

void RegisterRaceTrackAreaModifiers() {
  engine::RegisterTemplateComponent<RaceTrackBlockRespawnAreaModifier>("RaceTrackBlockRespawnAreaModifier");
  engine::RegisterTemplateComponent<RaceTrackRespawnAreaLateralOffsetModifier>(
      "RaceTrackRespawnAreaLateralOffsetModifier");
  engine::RegisterTemplateComponent<ShadowArea>("ShadowArea");
}

}  // namespace game
