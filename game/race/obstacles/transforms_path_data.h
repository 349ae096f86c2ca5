#pragma once
// A path given by marker objects, one directed point per marker (its position and rotation).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/race/obstacles/directed_point.h"

namespace game {

class TransformsPathData final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> pathTransforms;

  // Missing markers are skipped (IsValid tells whether there are any).
  void GetForwardDirectionDirectedPath(bool isLocal, std::vector<DirectedPoint>& out) const;
  void GetBackwardDirectionDirectedPath(bool isLocal, std::vector<DirectedPoint>& out) const;
  engine::Transform* FirstTransform() const { return pathTransforms.empty() ? nullptr : pathTransforms.front().get(); }
  engine::Transform* LastTransform() const { return pathTransforms.empty() ? nullptr : pathTransforms.back().get(); }
  bool IsValid() const;

  template <class V>
  void visit(V& v) {
    v("pathTransforms", pathTransforms);
  }
};

}  // namespace game
