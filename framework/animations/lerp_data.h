/*
 * Supplies the value an animation shows at a given progress. StartEndLerpableData stores the two
 * ends and leaves the arithmetic to a small Blend type, so a new value type needs only a functor
 * and an alias. The GetLerpToData overloads build shared sources by argument type, while
 * BorrowLerpableData wraps one that somebody else owns.
 */
#pragma once
// The value sources of the animations: start and end values blended at the clamped progress.
#include <memory>

#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/math/vector3.h"
#include "framework/animations/camera_parameters.h"
#include "framework/animations/position_and_rotation_data.h"
#include "framework/values/lerpable_data.h"

namespace framework {

// Points to const, so an animation can read its source but not change it, and one source can serve
// several animations.
template <class T>
using LerpableDataPtr = std::shared_ptr<const ILerpableData<T>>;

// A value source the caller keeps alive itself (a range of a tuning asset), shared without owning.
template <class T>
LerpableDataPtr<T> BorrowLerpableData(const ILerpableData<T>& data) {
  // The aliasing constructor with an empty owner gives a non-null pointer that counts no
  // references and deletes nothing. The data must therefore outlive every animation that still
  // holds the pointer.
  return LerpableDataPtr<T>(std::shared_ptr<void>(), &data);
}

// Blend has to be default-constructible and callable with two values and a float. A fresh one is
// made for each Lerp call, so it can keep no state between calls.
template <class T, class Blend>
struct StartEndLerpableData : ILerpableData<T> {
  T startValue{};
  T endValue{};
  StartEndLerpableData() = default;
  StartEndLerpableData(T startValue, T endValue) : startValue(startValue), endValue(endValue) {}
  T Lerp(float t) const override { return Blend{}(startValue, endValue, t); }
};

namespace detail {
struct FloatBlend {
  float operator()(float a, float b, float t) const { return engine::Mathf::Lerp(a, b, t); }
};
// Halves round to the even integer.
struct IntBlend {
  int operator()(int a, int b, float t) const {
    // From 0 to 5 at t = 0.5 the blend is 2.5, which becomes 2; from 0 to 7 it is 3.5, which
    // becomes 4. The ends pass through float, which holds every integer exactly only up to
    // 16777216 in magnitude.
    return engine::Mathf::RoundToInt(engine::Mathf::Lerp(static_cast<float>(a), static_cast<float>(b), t));
  }
};
struct Vector3Blend {
  engine::Vector3 operator()(engine::Vector3 a, engine::Vector3 b, float t) const { return engine::Vector3::Lerp(a, b, t); }
};
struct QuaternionBlend {
  engine::Quaternion operator()(engine::Quaternion a, engine::Quaternion b, float t) const {
    return engine::Quaternion::Lerp(a, b, t);
  }
};
struct PositionAndRotationBlend {
  PositionAndRotationData operator()(const PositionAndRotationData& a, const PositionAndRotationData& b, float t) const {
    return PositionAndRotationData::Lerp(a, b, t);
  }
};
struct CameraParametersBlend {
  CameraParameters operator()(const CameraParameters& a, const CameraParameters& b, float t) const {
    // The clamping form, so an easing curve that overshoots 1 holds the camera at its end pose.
    return CameraParameters::Lerp(a, b, t);
  }
};
}  // namespace detail

using FloatLerpableData = StartEndLerpableData<float, detail::FloatBlend>;
using IntLerpableData = StartEndLerpableData<int, detail::IntBlend>;
using Vector3LerpableData = StartEndLerpableData<engine::Vector3, detail::Vector3Blend>;
using QuaternionLerpableData = StartEndLerpableData<engine::Quaternion, detail::QuaternionBlend>;
using LerpablePositionAndRotationData = StartEndLerpableData<PositionAndRotationData, detail::PositionAndRotationBlend>;
using CameraParametersLerpableData = StartEndLerpableData<CameraParameters, detail::CameraParametersBlend>;

namespace LerpDataExtensions {
// The argument types pick the source: (0, 1) steps through whole numbers, while (0.0f, 1.0f) moves
// smoothly. Mixing an int with a float is ambiguous and does not compile.
inline std::shared_ptr<IntLerpableData> GetLerpToData(int startValue, int endValue) {
  return std::make_shared<IntLerpableData>(startValue, endValue);
}
inline std::shared_ptr<FloatLerpableData> GetLerpToData(float startValue, float endValue) {
  return std::make_shared<FloatLerpableData>(startValue, endValue);
}
inline std::shared_ptr<Vector3LerpableData> GetLerpToData(engine::Vector3 startValue, engine::Vector3 endValue) {
  return std::make_shared<Vector3LerpableData>(startValue, endValue);
}
inline std::shared_ptr<QuaternionLerpableData> GetLerpToData(engine::Quaternion startValue, engine::Quaternion endValue) {
  return std::make_shared<QuaternionLerpableData>(startValue, endValue);
}
}  // namespace LerpDataExtensions

}  // namespace framework
