#pragma once
// A set of clip paths to pick from at random (tuning data and scene components).
#include <string>
#include <vector>

namespace framework {

class SoundArray {
 public:
  std::vector<std::string> soundPaths;

  // A uniformly random path; throws std::out_of_range for an empty array.
  const std::string& GetRandom() const;
  // No array, or one without paths.
  static bool IsNullOrEmpty(const SoundArray* array) { return array == nullptr || array->soundPaths.empty(); }

  template <class V>
  void visit(V& v) {
    v("soundPaths", soundPaths);
  }
};

}  // namespace framework
