#pragma once
// A value that may be unset. Reading the value never looks at the flag: an unset value reads as
// whatever it holds (zero by default), which the traffic route points rely on.
#include "engine/math/vector3.h"

namespace framework {

template <class T>
struct NullableValue {
  T m_Value{};
  bool m_HasValue = false;

  NullableValue() = default;
  // Also the implicit conversion from T: the result holds a value.
  NullableValue(T value) : m_Value(value), m_HasValue(true) {}  // NOLINT(google-explicit-constructor)

  bool HasValue() const { return m_HasValue; }
  T Value() const { return m_Value; }
  void SetValue(T value) {
    m_Value = value;
    m_HasValue = true;
  }
  operator T() const { return m_Value; }  // NOLINT(google-explicit-constructor)

  template <class V>
  void visit(V& v) {
    v("m_Value", m_Value);
    v("m_HasValue", m_HasValue);
  }
};

using FloatNullable = NullableValue<float>;
using Vector3Nullable = NullableValue<engine::Vector3>;

}  // namespace framework
