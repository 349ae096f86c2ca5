#pragma once
// Components that mark a stretch of the track (a range of normalized positions): respawn blocks,
// respawn lateral offsets and shadow areas.
#include "engine/core/component.h"
#include "engine/curve/animation_curve.h"
#include "engine/math/color.h"
#include "framework/values/float_range.h"

namespace game {

enum class ERaceTrackAreaModifierType { Respawn = 0, Shadow = 1 };

class RaceTrackAreaModifierBase : public engine::Component {
 public:
  virtual ERaceTrackAreaModifierType Type() const = 0;
  virtual int Priority() const { return 0; }

  float AreaStartPercent() const { return areaNormalizedRange.min; }
  float AreaEndPercent() const { return areaNormalizedRange.max; }
  // Both ends included.
  bool IsInTheArea(double raceTrackPointNormalizedPosition) const;

  framework::FloatRange areaNormalizedRange;

  template <class V>
  void visit(V& v) {
    v("areaNormalizedRange", areaNormalizedRange);
  }
};

// Parameters of a modifier kind; the base has none.
struct RaceTrackAreaModifierParametersBase {
  template <class V>
  void visit(V&) {}
};

template <class T>
class RaceTrackAreaModifierBaseWithParameters : public RaceTrackAreaModifierBase {
 public:
  const T& Parameters() const { return m_Parameters; }
  T m_Parameters;

  template <class V>
  void visit(V& v) {
    RaceTrackAreaModifierBase::visit(v);
    v("m_Parameters", m_Parameters);
  }
};

// No car is put back on the track inside this stretch.
class RaceTrackBlockRespawnAreaModifier final
    : public RaceTrackAreaModifierBaseWithParameters<RaceTrackAreaModifierParametersBase> {
 public:
  ERaceTrackAreaModifierType Type() const override { return ERaceTrackAreaModifierType::Respawn; }
  int Priority() const override { return 100; }
};

struct LateralOffsetParameters : RaceTrackAreaModifierParametersBase {
  float lateralOffset = 0.0f;
  template <class V>
  void visit(V& v) {
    v("lateralOffset", lateralOffset);
  }
};

// Cars put back on the track here stand at the given lateral offset.
class RaceTrackRespawnAreaLateralOffsetModifier final
    : public RaceTrackAreaModifierBaseWithParameters<LateralOffsetParameters> {
 public:
  ERaceTrackAreaModifierType Type() const override { return ERaceTrackAreaModifierType::Respawn; }
};

struct ShadowAreaParameters : RaceTrackAreaModifierParametersBase {
  engine::Color starColor = engine::Color::white;
  engine::Color endColor = engine::Color::white;
  engine::AnimationCurve shadowFaloffCurve = engine::AnimationCurve::LinearZeroToOne();
  template <class V>
  void visit(V& v) {
    v("starColor", starColor);
    v("endColor", endColor);
    v("shadowFaloffCurve", shadowFaloffCurve);
  }
};

// A stretch of road with its own shading colours, baked into the track's shadow strip.
class ShadowArea final : public RaceTrackAreaModifierBaseWithParameters<ShadowAreaParameters> {
 public:
  ERaceTrackAreaModifierType Type() const override { return ERaceTrackAreaModifierType::Shadow; }
  // The colour at a normalized track position; an area of no length gives its end colour.
  engine::Color SampleShadowColor(float samplePointDistanceFromStartPercent) const;
};

// Registers the modifier components for templates.
void RegisterRaceTrackAreaModifiers();

}  // namespace game
