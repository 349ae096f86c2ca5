#pragma once
// A value source of an animation: the value at progress t (0 = start, 1 = end).
namespace framework {

template <class T>
class ILerpableData {
 public:
  virtual ~ILerpableData() = default;
  virtual T Lerp(float t) const = 0;
};

}  // namespace framework
