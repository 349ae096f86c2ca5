/*
 * Checks scenery sets and scatters their pieces beside the road by seeded random trial.
 * PlaceScenery gives each piece its own stretch of the track, draws a spot and a look from the
 * engine's shared random generator, and keeps the first draw that passes three tests: the road's
 * footprint, the pieces already placed and the kept-clear circles. The tests work in plan, on x
 * and z, so height plays no part in them. CheckScenery should run first, since the placement does
 * not repeat its checks on bands, scales or variant numbers.
 */
#include "tools/trackbake/scenery_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/random.h"
#include "engine/core/string_format.h"
#include "engine/math/scalar.h"
#include "game/race/track/road_slices_map.h"

namespace trackbake {

using engine::Vector2;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {

Vector2 Plan(const Vector3& v) { return {v.x, v.z}; }

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float lengthSquared = ab.SqrMagnitude();
  // Clamping keeps the nearest point on the segment: with a = (0, 0), b = (4, 0) and p = (6, 0), t
  // = 24 / 16 is cut to 1 and the distance is 2. A segment of no length gives the distance to a
  // instead of a division by zero.
  const float t = lengthSquared > 0.0f ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / lengthSquared) : 0.0f;
  return Vector2::Distance(p, a + ab * t);
}

float DistanceToTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  const float ab = Cross(b - a, p - a);
  const float bc = Cross(c - b, p - b);
  const float ca = Cross(a - c, p - c);
  const bool inside = (ab >= 0.0f && bc >= 0.0f && ca >= 0.0f) || (ab <= 0.0f && bc <= 0.0f && ca <= 0.0f);
  // In a triangle without area all three products can be zero for a point far off along the same
  // line, so such a triangle is measured by its edges.
  if (inside && Cross(b - a, c - a) != 0.0f) return 0.0f;
  return Mathf::Min(DistanceToSegment(p, a, b), Mathf::Min(DistanceToSegment(p, b, c), DistanceToSegment(p, c, a)));
}

// A weighted draw that walks down the weights: with weights 1 and 3, a pick of 2.5 passes the
// first, becomes 1.5 and lands in the second. The last kind catches a pick that rounding leaves
// too large. The set must not be empty.
const SceneryKindDescription& PickKind(const ScenerySet& set, float totalWeight) {
  float pick = engine::Random::Range(0.0f, totalWeight);
  for (const SceneryKindDescription& kind : set.kinds) {
    if (pick < kind.weight) return kind;
    pick -= kind.weight;
  }
  return set.kinds.back();
}

bool OverlapsAny(const std::vector<SceneryPlacement>& placed, const Vector3& position, float radius) {
  for (const SceneryPlacement& other : placed) {
    const float apart = radius + other.footprintRadius;
    if ((Plan(position) - Plan(other.position)).SqrMagnitude() < apart * apart) return true;
  }
  return false;
}

bool IsTint(const engine::Color& c) {
  auto channel = [](float v) { return v >= 0.0f && v <= kMaxSceneryTint; };
  return channel(c.r) && channel(c.g) && channel(c.b);
}

}  // namespace

RoadFootprint::RoadFootprint(const std::vector<game::RoadSlice>& slices) {
  for (size_t k = 0; k + 1 < slices.size(); ++k) {
    const game::RoadSlice& a = slices[k];
    const game::RoadSlice& b = slices[k + 1];
    if (a.points.empty() || b.points.empty()) continue;
    Span span;
    // The corners run round the quad, so that corners 0, 1, 2 and 0, 2, 3 make two triangles
    // sharing a diagonal.
    span.corners[0] = Plan(a.points.front().position);
    span.corners[1] = Plan(a.points.back().position);
    span.corners[2] = Plan(b.points.back().position);
    span.corners[3] = Plan(b.points.front().position);
    span.centre = (span.corners[0] + span.corners[1] + span.corners[2] + span.corners[3]) * 0.25f;
    for (const Vector2& corner : span.corners)
      span.radius = Mathf::Max(span.radius, Vector2::Distance(corner, span.centre));
    spans_.push_back(span);
  }
}

bool RoadFootprint::IsClear(const Vector3& point, float clearance) const {
  const Vector2 p = Plan(point);
  for (const Span& span : spans_) {
    // The circle round the span gives a lower bound: 30 m from the centre with a radius of 6 m
    // means at least 24 m from the span, so at a clearance of 5 m the triangles need no test.
    if (Vector2::Distance(p, span.centre) - span.radius >= clearance) continue;
    const Vector2* c = span.corners;
    if (Mathf::Min(DistanceToTriangle(p, c[0], c[1], c[2]), DistanceToTriangle(p, c[0], c[2], c[3])) < clearance)
      return false;
  }
  return true;
}

void CheckScenery(const std::vector<ScenerySet>& sets, std::vector<std::string>& problems) {
  for (size_t s = 0; s < sets.size(); ++s) {
    const ScenerySet& set = sets[s];
    // The ranges are written as negated conditions so that NaN, which fails these comparisons, is
    // reported too.
    if (!(set.density >= 0.0f && set.density <= kMaxSceneryDensity))
      problems.push_back(
          engine::Format("scenery set {0}: density must be 0 to {1} pieces per 100 m", s, kMaxSceneryDensity));
    if (!(set.near >= 0.0f && set.near < set.far && set.far <= kMaxSceneryDistance))
      problems.push_back(
          engine::Format("scenery set {0}: the band needs 0 <= near < far <= {1} m", s, kMaxSceneryDistance));
    if (set.kinds.empty()) problems.push_back(engine::Format("scenery set {0} has no kinds", s));
    for (const SceneryKindDescription& kind : set.kinds) {
      if (!game::SceneryKindByName(kind.kind)) {
        problems.push_back(engine::Format("scenery set {0}: unknown scenery kind \"{1}\"", s, kind.kind));
        continue;
      }
      const int variants = game::FindSceneryKind(*game::SceneryKindByName(kind.kind))->variants;
      if (!std::all_of(kind.variants.begin(), kind.variants.end(),
                       [variants](int v) { return v >= 0 && v < variants; }))
        problems.push_back(engine::Format("scenery set {0}: {1} has variants 0 to {2}", s, kind.kind, variants - 1));
      if (!(kind.weight > 0.0f && std::isfinite(kind.weight)))
        problems.push_back(engine::Format("scenery set {0}: {1} needs a positive weight", s, kind.kind));
      if (!(kind.minScale > 0.0f && kind.minScale <= kind.maxScale && kind.maxScale <= kMaxSceneryScale))
        problems.push_back(engine::Format("scenery set {0}: {1} needs 0 < minScale <= maxScale <= {2}", s, kind.kind,
                                          kMaxSceneryScale));
      if (!std::all_of(kind.colors.begin(), kind.colors.end(), IsTint))
        problems.push_back(engine::Format("scenery set {0}: {1} colours need r, g and b from 0 to {2}", s, kind.kind,
                                          kMaxSceneryTint));
    }
  }
}

std::vector<SceneryPlacement> PlaceScenery(const std::vector<ScenerySet>& sets,
                                           const std::vector<game::RoadSlice>& slices, bool looped,
                                           const std::vector<KeptClearCircle>& keptClear) {
  std::vector<SceneryPlacement> placed;
  if (slices.size() < 2) return placed;
  std::vector<game::RoadSlice> copy = slices;
  const game::RoadSlicesMap map(copy, {}, looped, true);
  const RoadFootprint road(slices);
  const float length = slices.back().distanceFromStart;
  for (const ScenerySet& set : sets) {
    float totalWeight = 0.0f;
    for (const SceneryKindDescription& kind : set.kinds) totalWeight += kind.weight;
    // A density of 5 on 1240 m asks for 62 pieces. Fewer may stand, as a piece that fails all its
    // attempts is dropped.
    const int count = Mathf::RoundToInt(set.density * length / 100.0f);
    // An empty set has no weight and stops here, before PickKind would read its last kind.
    if (count <= 0 || !(totalWeight > 0.0f)) continue;
    // Seeding per set starts its draws at the same point whatever the sets before it drew, though
    // their pieces still take up ground.
    engine::Random::Seed(static_cast<uint32_t>(set.seed));
    for (int i = 0; i < count; ++i) {
      for (int attempt = 0; attempt < kSceneryAttempts; ++attempt) {
        // Piece i draws within its own stretch, which spreads the set along the track: with 62
        // pieces on 1240 m, piece 3 falls between 60 and 80 m.
        const float at =
            Mathf::Min(length, (static_cast<float>(i) + engine::Random::Value()) * length / static_cast<float>(count));
        const float side = engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
        const float distance = engine::Random::Range(set.near, set.far);
        const SceneryKindDescription& kind = PickKind(set, totalWeight);
        const std::optional<game::SceneryKind> known = game::SceneryKindByName(kind.kind);
        if (!known) continue;  // refused by CheckScenery before a bake
        const game::SceneryKindInfo& info = *game::FindSceneryKind(*known);
        SceneryPlacement piece;
        piece.kind = info.kind;
        const int variant =
            engine::Random::Range(0, kind.variants.empty() ? info.variants : static_cast<int>(kind.variants.size()));
        piece.variant = kind.variants.empty() ? variant : kind.variants[static_cast<size_t>(variant)];
        const int colour = engine::Random::Range(0, static_cast<int>(kind.colors.size()));
        if (!kind.colors.empty()) piece.color = kind.colors[static_cast<size_t>(colour)];
        piece.color.a = 1.0f;
        piece.scale = engine::Random::Range(kind.minScale, kind.maxScale);
        const float turn = engine::Random::Range(0.0f, 360.0f);
        piece.footprintRadius = info.footprintRadius * piece.scale;

        const game::RoadSliceNative slice = map.EvaluateByDistance(at);
        // Flattened so that the distance from the edge is measured level on a banked road. A right
        // vector with no level part gives no direction and ends the attempt.
        const Vector3 right = Vector3{slice.Right().x, 0.0f, slice.Right().z}.Normalized();
        if (right == Vector3::zero) continue;
        const Vector3 edge = slice.Point(side < 0.0f ? 0 : game::kRoadSlicePointCount - 1).position;
        piece.position = edge + right * (side * distance);
        piece.position.y = edge.y - kScenerySink;
        // Buildings and barriers line up with the road; trees and rocks turn any way.
        const bool alongRoad = piece.kind == game::SceneryKind::Building || piece.kind == game::SceneryKind::Barrier;
        piece.yaw = alongRoad ? Mathf::Atan2(slice.Forward().x, slice.Forward().z) * Mathf::Rad2Deg : turn;

        // The band's near limit holds against the whole road, not just this slice: near 2 m with a
        // footprint of 2.5 m asks for 3.5 m, near 5 m asks for 5 m.
        if (!road.IsClear(piece.position, Mathf::Max(set.near, piece.footprintRadius + kSceneryRoadClearance)))
          continue;
        if (OverlapsAny(placed, piece.position, piece.footprintRadius)) continue;
        if (std::any_of(keptClear.begin(), keptClear.end(), [&](const KeptClearCircle& area) {
              const float apart = area.radius + piece.footprintRadius;
              return (Plan(piece.position) - Plan(area.centre)).SqrMagnitude() < apart * apart;
            }))
          continue;
        placed.push_back(piece);
        break;
      }
    }
  }
  return placed;
}

}  // namespace trackbake
