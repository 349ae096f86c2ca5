#pragma once
// Easing functions of the tweens: progress 0..1 in, eased progress out (OutBack overshoots 1).
// The integers are the JSON form of authored tweens; keep them stable.
namespace engine {

enum class Ease {
  Linear = 0,
  InSine = 1,
  OutSine = 2,
  InOutSine = 3,
  InQuad = 4,
  OutQuad = 5,
  InOutQuad = 6,
  InCubic = 7,
  OutCubic = 8,
  InOutCubic = 9,
  InBack = 10,
  OutBack = 11,
  InOutBack = 12,
};

// What every tween uses unless told otherwise: quick start, soft landing, no overshoot.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1]; Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1 for every ease.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
