#pragma once
// An optional override of a tuned value: the owner uses `value` only while `isActive` is set.
namespace framework {

template <class T>
struct ValueOverride {
  bool isActive = false;
  T value{};

  template <class V>
  void visit(V& v) {
    v("isActive", isActive);
    v("value", value);
  }
};

struct IntValueOverride : ValueOverride<int> {};

}  // namespace framework
