#pragma once
// A list of values to pick one from at random.
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace framework {

template <class T>
struct ValuesRange {
  std::vector<T> values;

  // Uniform over the list. The list must not be empty: an empty one throws std::out_of_range.
  const T& GetRandom() const { return values.at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(values.size())))); }

  template <class V>
  void visit(V& v) {
    v("values", values);
  }
};

struct StringValuesRange : ValuesRange<std::string> {};
struct FloatValuesRange : ValuesRange<float> {};
struct IntValuesRange : ValuesRange<int> {};

}  // namespace framework
