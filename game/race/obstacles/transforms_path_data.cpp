/*
 * Turns the marker list into directed points in the caller's vector, replacing its old contents.
 */
#include "game/race/obstacles/transforms_path_data.h"

#include <algorithm>

namespace game {
namespace {

DirectedPoint PointOf(const engine::Transform& marker, bool isLocal) {
  if (isLocal) return {marker.localPosition(), marker.localRotation()};
  return {marker.position(), marker.rotation()};
}

}  // namespace

void TransformsPathData::GetForwardDirectionDirectedPath(bool isLocal, std::vector<DirectedPoint>& out) const {
  out.clear();
  for (const auto& marker : pathTransforms)
    if (const engine::Transform* t = marker.get()) out.push_back(PointOf(*t, isLocal));
}

void TransformsPathData::GetBackwardDirectionDirectedPath(bool isLocal, std::vector<DirectedPoint>& out) const {
  GetForwardDirectionDirectedPath(isLocal, out);
  // Only the order is reversed: each point keeps its marker's rotation, which is not turned to
  // face the backward travel.
  std::reverse(out.begin(), out.end());
}

bool TransformsPathData::IsValid() const {
  // An empty path counts as valid, although FirstTransform and LastTransform return null for it.
  return std::none_of(pathTransforms.begin(), pathTransforms.end(), [](const auto& t) { return t.get() == nullptr; });
}

}  // namespace game
