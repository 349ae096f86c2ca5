/*
 * Draws debug shapes as engine debug lines and keeps a list of drawers that is run once per
 * LateUpdate. A pass lets the drawers draw, which starts a timed drawer's clock on its first call,
 * and then drops those that report they may stop. The shapes share one static matrix, so a drawer
 * that sets it has to put identity back for whoever draws next.
 */
#include "game/devtools/gizmos_drawers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/render/debug_lines.h"

namespace game {

void DebugShapes::Line(engine::Vector3 from, engine::Vector3 to, engine::Color color) {
  engine::DebugLines::Add(s_Matrix.MultiplyPoint(from), s_Matrix.MultiplyPoint(to), color, 0.0f);
}

void DebugShapes::WireSphere(engine::Vector3 center, float radius, engine::Color color) {
  constexpr int kSegments = 12;
  const engine::Vector3 axes[3][2] = {{engine::Vector3::right, engine::Vector3::up},
                                      {engine::Vector3::right, engine::Vector3::forward},
                                      {engine::Vector3::up, engine::Vector3::forward}};
  for (const auto& plane : axes) {
    for (int i = 0; i < kSegments; ++i) {
      // Each of the 12 chords spans 30 degrees; the last one ends at 360 and closes the circle.
      const float a0 = 2.0f * engine::Mathf::PI * i / kSegments, a1 = 2.0f * engine::Mathf::PI * (i + 1) / kSegments;
      Line(center + (plane[0] * std::cos(a0) + plane[1] * std::sin(a0)) * radius,
           center + (plane[0] * std::cos(a1) + plane[1] * std::sin(a1)) * radius, color);
    }
  }
}

bool GizmosDrawerByTimeBase::StopGizmosDrawing() const {
  // With a drawTime of 0 the shape is drawn once and dropped in the same pass.
  return drawStartTime >= 0.0 && engine::Time::time() - drawStartTime >= drawTime;
}

void GizmosDrawerByTimeBase::DrawGizmos() {
  if (drawStartTime < 0.0) drawStartTime = engine::Time::time();
}

AxisGizmoDrawer::AxisGizmoDrawer(const engine::Matrix4x4& TRSMatrix, float axisLength, float endCapSphereRadius, float drawTime)
    : GizmosDrawerByTimeBase(drawTime), axisLength(axisLength), endCapSphereRadius(endCapSphereRadius) {
  matrix = TRSMatrix;
}

void AxisGizmoDrawer::DrawGizmos() {
  DebugShapes::SetMatrix(matrix);
  // The base call only starts the clock; without it the start time would stay negative and the
  // drawer would never be dropped.
  GizmosDrawerByTimeBase::DrawGizmos();
  const std::pair<engine::Vector3, engine::Color> axes[] = {
      {engine::Vector3::forward, engine::Color::blue}, {engine::Vector3::right, engine::Color::red}, {engine::Vector3::up, engine::Color::yellow}};
  for (const auto& [axis, color] : axes) {
    DebugShapes::Line(engine::Vector3::zero, axis * axisLength, color);
    DebugShapes::WireSphere(axis * axisLength, endCapSphereRadius, color);
  }
  DebugShapes::SetMatrix(engine::Matrix4x4::identity);
}

void DebugGizmosDrawer::Start() { gameObject().SetName("<<DEBUG GIZMOS DRAWER>>"); }

void DebugGizmosDrawer::AddGlobalGizmos(IOnGizmosDrawer* drawer) {
  // Duplicates are not filtered: a drawer added twice draws twice per pass, and RemoveGlobalGizmos
  // takes out one entry at a time.
  if (drawer != nullptr) drawers.push_back(drawer);
}

void DebugGizmosDrawer::RemoveGlobalGizmos(IOnGizmosDrawer* drawer) {
  auto found = std::find(drawers.begin(), drawers.end(), drawer);
  if (found != drawers.end()) drawers.erase(found);
}

void DebugGizmosDrawer::DrawAll() {
  // A drawer's own drawing may not add or remove drawers; the list is walked by index all the same.
  for (size_t i = 0; i < drawers.size(); ++i) drawers[i]->DrawGizmos();
  std::erase_if(drawers, [](IOnGizmosDrawer* drawer) { return drawer->StopGizmosDrawing(); });
}

}  // namespace game
