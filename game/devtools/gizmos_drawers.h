#pragma once
// Timed debug shapes kept in one holder that draws them each frame and drops those whose time is up.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "framework/pools/component_singleton.h"

namespace game {

class IOnGizmosDrawer {
 public:
  virtual ~IOnGizmosDrawer() = default;
  // The drawer may be dropped.
  virtual bool StopGizmosDrawing() const = 0;
  virtual void DrawGizmos() = 0;
};

// Debug shapes for one frame, in the space of a transform (identity by default).
class DebugShapes {
 public:
  DebugShapes() = delete;
  static void SetMatrix(const engine::Matrix4x4& matrix) { s_Matrix = matrix; }
  static void Line(engine::Vector3 from, engine::Vector3 to, engine::Color color);
  // Three circles, one in each plane of the transform.
  static void WireSphere(engine::Vector3 center, float radius, engine::Color color);

 private:
  static inline engine::Matrix4x4 s_Matrix = engine::Matrix4x4::identity;
};

// Times its drawing in game time from the first DrawGizmos; never done before that.
class GizmosDrawerByTimeBase : public IOnGizmosDrawer {
 public:
  explicit GizmosDrawerByTimeBase(float drawTime) : drawTime(drawTime) {}
  bool StopGizmosDrawing() const override;
  void DrawGizmos() override;

 protected:
  float drawTime = 0.0f;
  double drawStartTime = -1.0;
  engine::Matrix4x4 matrix = engine::Matrix4x4::identity;
};

// The three axes of a pose: forward blue, right red, up yellow, each with a sphere at its end.
class AxisGizmoDrawer : public GizmosDrawerByTimeBase {
 public:
  AxisGizmoDrawer(const engine::Matrix4x4& TRSMatrix, float axisLength, float endCapSphereRadius, float drawTime);
  void DrawGizmos() override;

 private:
  float axisLength;
  float endCapSphereRadius;
};

class DebugGizmosDrawer : public framework::ComponentSingleton<DebugGizmosDrawer> {
 public:
  // Not owned: a drawer leaves with StopDrawing before it goes, or once it reports it may stop.
  void AddGlobalGizmos(IOnGizmosDrawer* drawer);
  void RemoveGlobalGizmos(IOnGizmosDrawer* drawer);
  const std::vector<IOnGizmosDrawer*>& globalGizmosDrawers() const { return drawers; }
  // Draws every held drawer and drops those that may stop; once per frame.
  void DrawAll();

 protected:
  void Start() override;
  void LateUpdate() override { DrawAll(); }

 private:
  std::vector<IOnGizmosDrawer*> drawers;
};

class GizmosDrawersExtensions {
 public:
  GizmosDrawersExtensions() = delete;
  static void StartDrawing(IOnGizmosDrawer* drawer) { DebugGizmosDrawer::Instance().AddGlobalGizmos(drawer); }
  static void StopDrawing(IOnGizmosDrawer* drawer) {
    if (DebugGizmosDrawer* holder = DebugGizmosDrawer::CurrentInstance()) holder->RemoveGlobalGizmos(drawer);
  }
};

// An empty marker for objects whose meshes a developer wants to look at.
class MeshGizmosDrawer : public engine::Component {};

}  // namespace game
