#pragma once
// Builds what every enabled camera sees and hands it to a backend, once per frame in the render
// phase. Per camera: layer mask, per-layer cull distances (spherical or along the view axis) and
// the view frustum decide what is drawn; opaque items are sorted by shader, material and mesh so
// equal ones merge into instanced batches, transparent ones follow back to front. Cameras with a
// render texture draw first, then the screen's, each group by depth.
//
// Objects with a PoseInterpolation (and everything below them) are drawn at their interpolated
// poses; so is a camera on such an object.
//
// Every buffer is kept between frames: a steady scene builds its draw lists without allocating.
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/render/image_effect.h"
#include "engine/render/particle_system.h"
#include "engine/render/pose_interpolation.h"
#include "engine/render/render_backend.h"

namespace engine {

class Engine;
class Light;
class MeshFilter;
class MeshRenderer;
class Renderer;
class TrailRenderer;
class Transform;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;  // batches over every camera, and the UI's
  int uiDrawCalls = 0;
  int blits = 0;  // image effects' full-screen passes, also in drawCalls
  int drawnItems = 0;
  int culledItems = 0;
};

class RenderPipeline {
 public:
  explicit RenderPipeline(RenderBackend& backend);
  ~RenderPipeline();
  RenderPipeline(const RenderPipeline&) = delete;
  RenderPipeline& operator=(const RenderPipeline&) = delete;

  // Draws the current engine's scene through every enabled camera.
  void Render();
  const RenderStats& lastFrameStats() const { return stats_; }

 private:
  struct MeshEntry {
    const MeshRenderer* renderer;
    const std::shared_ptr<Mesh>* mesh;
    Bounds bounds;
    const Matrix4x4* correction;
  };
  struct CameraEntry {
    const Camera* camera;
    const Matrix4x4* correction;
  };
  // What the scene walk does with a component of one exact type.
  enum class Kind : uint8_t { Other, MeshFilter, MeshRenderer, Trail, Particles, Camera, Light, Interpolation };
  // Exact type tests compare type names (a string compare for every test that fails), so each
  // type's kind is found once and kept by its type_info's address.
  class KindCache {
   public:
    Kind Of(const std::type_info& type);

   private:
    static Kind Classify(const std::type_info& type);
    static constexpr size_t kSlots = 1024;  // a power of two, well above the game's component types
    struct Slot {
      const std::type_info* type = nullptr;
      Kind kind = Kind::Other;
    };
    std::unique_ptr<Slot[]> slots_ = std::make_unique<Slot[]>(kSlots);
  };

  // The interpolations look at their poses before the fixed steps and after each one. Added at the
  // first frame, when the physics world's step hook is in place, so theirs runs after it.
  void AddPoseHooks();
  void CollectScene();
  const Matrix4x4* CorrectionFor(const Transform& transform) const;
  FrameEnvironment Environment() const;
  void DrawCamera(const CameraEntry& entry, const FrameEnvironment& environment);
  // Runs the camera's active image effects from `source` to the camera's own target.
  void RunImageEffects(const CameraPass& pass, const std::shared_ptr<RenderTexture>& source);
  bool Visible(const Camera& camera, const Vector3& cameraPosition, const Vector3& forward, int layer,
               const Bounds& bounds) const;
  // A static mesh comes with its owner, a dynamic one without.
  void AddItems(const Renderer& renderer, const Mesh& mesh, const std::shared_ptr<Mesh>* owner,
                const Matrix4x4& localToWorld, const Vector3& cameraPosition, const Vector3& forward);
  void AddDefaultItem(const Material& material, const Mesh& mesh, const Vector3& cameraPosition, const Vector3& forward,
                      MeshTopology topology);
  Mesh& NextDynamicMesh();
  void SortAndBatch();

  RenderBackend& backend_;
  RenderStats stats_;

  // Scene, gathered once per frame.
  std::vector<MeshEntry> meshes_;
  std::vector<const TrailRenderer*> trails_;
  std::vector<const ParticleSystem*> particleSystems_;
  std::vector<CameraEntry> cameras_;
  std::vector<PoseInterpolation*> interpolations_;
  const Light* light_ = nullptr;
  KindCache kinds_;
  double lastFixedTime_ = -1.0;
  Engine* hookEngine_ = nullptr;
  uint64_t beforeStepsHook_ = 0, afterStepHook_ = 0;

  // Per camera.
  Vector4 frustum_[6];
  std::vector<DrawItem> items_;
  std::vector<DrawBatch> batches_;
  std::vector<std::unique_ptr<Mesh>> dynamicMeshes_;
  size_t dynamicMeshesUsed_ = 0;
  std::vector<Particle> particleScratch_;
  std::shared_ptr<Material> transparentMaterial_;
  std::shared_ptr<Material> linesMaterial_;
  std::vector<ImageEffect*> effects_;
  RenderTexturePool temporaries_;
};

}  // namespace engine
