/*
 * Turns the current engine's objects into sorted, batched passes for a backend. Render gathers the
 * scene into lists, advances the pose interpolations, then takes each camera through culling, item
 * building, SortAndBatch and either a direct pass or a chain of image effects; the UI comes last.
 * The cameras share items_, batches_, effects_, frustum_ and the dynamic meshes, and each
 * overwrites them, so a pass must be drawn before the next camera starts. The gathered lists hold
 * raw pointers to components, so they serve only the frame that filled them.
 */
#include "engine/render/render_pipeline.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/debug_lines.h"
#include "engine/render/dynamic_geometry.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_library.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

// Equal items past this count start another batch: 600 of them give batches of 256, 256 and 88.
constexpr int kMaxInstancesPerBatch = 256;
// Starting room, not a limit; the lists still grow when a scene needs more.
constexpr size_t kTypicalItems = 512;
// Room made up front for a race's trails, particle systems and cameras, so a burst of particles or
// a trail first shown mid-race grows no list (a mesh for each holds 256 quads before it grows).
constexpr size_t kTypicalDynamicItems = 64;
constexpr size_t kTypicalCameras = 8;
// Meshes built up front. NextDynamicMesh adds another when one camera needs a seventeenth.
constexpr size_t kDynamicMeshes = 16;
constexpr size_t kDynamicMeshQuads = 256;
// A particle system's default capacity.
constexpr size_t kParticleScratch = 1000;
// A camera drawn for its image effects keeps the screen's edge smoothing.
constexpr int kCameraImageSamples = 4;

std::shared_ptr<Material> DefaultMaterial(const char* shader) {
  auto material = std::make_shared<Material>(shader);
  material->SetName(shader);
  return material;
}

// The six planes (x, y, z, w with inside >= 0) of a GL clip-space view-projection matrix.
void ExtractFrustum(const Matrix4x4& m, Vector4 (&planes)[6]) {
  // In clip space a point is inside when x, y and z each lie between -w and w. Row 0 gives x and
  // row 3 gives w, so x >= -w becomes (r3 + r0) · p >= 0, and likewise for the other five. The
  // planes are not normalised, which is enough for InFrustum because it only looks at signs.
  const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  planes[0] = r3 + r0;
  planes[1] = r3 - r0;
  planes[2] = r3 + r1;
  planes[3] = r3 - r1;
  planes[4] = r3 + r2;
  planes[5] = r3 - r2;
}

// The box is out when even its corner farthest along a plane's normal lies behind that plane. A
// centre value of -3 with radius 2 sums to -1 and is rejected; with radius 4 the box stays. A box
// near a frustum corner can pass without being visible, which costs a draw but loses nothing from
// the picture.
bool InFrustum(const Vector4 (&planes)[6], const Bounds& box) {
  for (const Vector4& p : planes) {
    const float centre = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
    const float radius = Mathf::Abs(p.x) * box.extents.x + Mathf::Abs(p.y) * box.extents.y + Mathf::Abs(p.z) * box.extents.z;
    if (centre + radius < 0.0f) return false;
  }
  return true;
}

// Clamps the point to the box on each axis. A point inside comes back unchanged, so its distance
// to the box is zero.
Vector3 ClosestPoint(const Bounds& box, const Vector3& point) {
  return Vector3::Min(Vector3::Max(point, box.min()), box.max());
}

}  // namespace

RenderPipeline::RenderPipeline(RenderBackend& backend)
    : backend_(backend),
      transparentMaterial_(DefaultMaterial("Transparent")),
      linesMaterial_(DefaultMaterial("Lines")) {
  items_.reserve(kTypicalItems);
  batches_.reserve(kTypicalItems);
  meshes_.reserve(kTypicalItems);
  trails_.reserve(kTypicalDynamicItems);
  particleSystems_.reserve(kTypicalDynamicItems);
  interpolations_.reserve(kTypicalDynamicItems);
  cameras_.reserve(kTypicalCameras);
  effects_.reserve(kTypicalCameras);
  // Resized, not just reserved, because DrawCamera compares the vector's size with a system's
  // capacity.
  particleScratch_.resize(kParticleScratch);
  dynamicMeshes_.reserve(kTypicalDynamicItems);
  // The vector owns the meshes through pointers, so the mesh addresses held by draw items survive
  // its growth.
  while (dynamicMeshes_.size() < kDynamicMeshes) {
    dynamicMeshes_.push_back(std::make_unique<Mesh>());
    ReserveQuads(*dynamicMeshes_.back(), kDynamicMeshQuads);
  }
}

RenderPipeline::~RenderPipeline() {
  // The stored engine may be gone by now, so its address is first compared with the current
  // engine's and used only on a match.
  if (hookEngine_ != nullptr && Engine::Exists() && &Engine::Current() == hookEngine_) {
    hookEngine_->RemoveHook(beforeStepsHook_);
    hookEngine_->RemoveHook(afterStepHook_);
  }
}

void RenderPipeline::AddPoseHooks() {
  Engine& engine = Engine::Current();
  // Render calls this each frame; the address test stops the hooks from being added again for the
  // same engine.
  if (hookEngine_ == &engine) return;
  hookEngine_ = &engine;
  // Neither hook captures this pipeline, so they hold no pointer to it.
  beforeStepsHook_ = engine.AddHook(FramePhase::Input, [] { PoseInterpolation::RecordBeforeSteps(); });
  afterStepHook_ = engine.AddHook(FramePhase::PhysicsStep, [] { PoseInterpolation::RecordAfterStep(); });
}

void RenderPipeline::Render() {
  stats_ = RenderStats{};
  AddPoseHooks();
  CollectScene();

  // Interpolated poses: how many fixed steps this frame ran and how far into the next one we are.
  const TimeState& time = Engine::Current().time();
  // A negative lastFixedTime_ marks the first frame, which counts no steps. Later the gain in
  // fixed time is divided by the step length: 0.06 gained at 0.02 per step gives 3. Rounding
  // matters because a quotient of 2.9999 would lose a step if truncated.
  const int steps = lastFixedTime_ < 0.0 ? 0
                                         : static_cast<int>(std::lround((time.fixedTime - lastFixedTime_) /
                                                                        static_cast<double>(time.fixedDeltaTime)));
  lastFixedTime_ = time.fixedTime;
  // With 0.005 left over and steps of 0.02 this is 0.25, a quarter of the way into the next step.
  const float fraction = time.fixedDeltaTime > 0.0f ? static_cast<float>(time.fixedAccumulator / time.fixedDeltaTime) : 0.0f;
  // The gathered entries point at the corrections instead of copying them, so what Advance changes
  // here reaches the draws below.
  for (PoseInterpolation* interpolation : interpolations_) interpolation->Advance(steps, fraction);

  // Textures are filled before a screen camera can show them. std::sort is not stable, so cameras
  // in the same group with equal depth have no guaranteed order.
  std::sort(cameras_.begin(), cameras_.end(), [](const CameraEntry& a, const CameraEntry& b) {
    const bool aTexture = a.camera->targetTexture() != nullptr, bTexture = b.camera->targetTexture() != nullptr;
    if (aTexture != bTexture) return aTexture;
    return a.camera->depth() < b.camera->depth();
  });

  // Must follow CollectScene, which finds the light.
  const FrameEnvironment environment = Environment();
  backend_.BeginFrame(environment);
  for (const CameraEntry& camera : cameras_) DrawCamera(camera, environment);
  if (UiOverlay* ui = UiOverlay::Of(Engine::Current())) {
    const UiDrawList& list = ui->BuildDrawList(backend_.screenWidth(), backend_.screenHeight());
    if (!list.commands.empty()) backend_.DrawUi(list);
    stats_.uiDrawCalls = static_cast<int>(list.commands.size());
    stats_.drawCalls += stats_.uiDrawCalls;
  }
  // Each camera's effect context is given stats_.blits, so the sum is complete only after the last
  // camera.
  stats_.drawCalls += stats_.blits;
  backend_.EndFrame();
  // Comes after the cameras have read the lines, so expiring them takes nothing away from this
  // frame.
  DebugLines::Expire(time.time);
}

void RenderPipeline::CollectScene() {
  meshes_.clear();
  trails_.clear();
  particleSystems_.clear();
  cameras_.clear();
  interpolations_.clear();
  light_ = nullptr;

  // One pass over the objects; the component types are final, so an exact type test suffices.
  for (const auto& object : Engine::Current().objects()) {
    if (object->destroyed() || !object->activeInHierarchy()) continue;
    const MeshFilter* filter = nullptr;
    bool hasMeshRenderer = false;
    for (const auto& component : object->components()) {
      Component* c = component.get();
      if (c->destroyed() || !c->enabled()) continue;
      switch (kinds_.Of(typeid(*c))) {
        case Kind::MeshFilter:
          // With several enabled filters on one object, the last one wins.
          filter = static_cast<const MeshFilter*>(c);
          break;
        case Kind::MeshRenderer:
          hasMeshRenderer = true;
          break;
        case Kind::Trail:
          trails_.push_back(static_cast<const TrailRenderer*>(c));
          break;
        case Kind::Particles:
          particleSystems_.push_back(static_cast<const ParticleSystem*>(c));
          break;
        case Kind::Camera:
          cameras_.push_back({static_cast<const Camera*>(c), nullptr});
          break;
        case Kind::Light:
          // The first enabled light found serves the whole frame; later ones are ignored.
          if (light_ == nullptr) light_ = static_cast<const Light*>(c);
          break;
        case Kind::Interpolation:
          interpolations_.push_back(static_cast<PoseInterpolation*>(c));
          break;
        case Kind::Other:
          break;
      }
    }
    // Renderers wait for a second walk because the filter may come after them in the component
    // list.
    if (!hasMeshRenderer || filter == nullptr || filter->sharedMesh() == nullptr) continue;
    for (const auto& component : object->components()) {
      const Component* c = component.get();
      if (c->destroyed() || !c->enabled() || kinds_.Of(typeid(*c)) != Kind::MeshRenderer) continue;
      const auto* renderer = static_cast<const MeshRenderer*>(c);
      // Stores the address of the filter's own shared_ptr, which becomes the item's meshOwner. The
      // bounds are worked out once here and reused by each camera.
      meshes_.push_back({renderer, &filter->sharedMesh(), renderer->BoundsOf(*filter->sharedMesh()), nullptr});
    }
  }
  // Corrections are looked up once the interpolated roots are all known.
  for (MeshEntry& entry : meshes_) entry.correction = CorrectionFor(entry.renderer->transform());
  for (CameraEntry& entry : cameras_) entry.correction = CorrectionFor(entry.camera->transform());
}

// A component that is exactly a Renderer falls under Other and draws nothing.
RenderPipeline::Kind RenderPipeline::KindCache::Classify(const std::type_info& type) {
  return type == typeid(MeshFilter)          ? Kind::MeshFilter
         : type == typeid(MeshRenderer)      ? Kind::MeshRenderer
         : type == typeid(TrailRenderer)     ? Kind::Trail
         : type == typeid(ParticleSystem)    ? Kind::Particles
         : type == typeid(Camera)            ? Kind::Camera
         : type == typeid(Light)             ? Kind::Light
         : type == typeid(PoseInterpolation) ? Kind::Interpolation
                                             : Kind::Other;
}

RenderPipeline::Kind RenderPipeline::KindCache::Of(const std::type_info& type) {
  // Open addressing on the type_info's address (8-byte aligned, so its low bits carry nothing).
  size_t slot = (reinterpret_cast<uintptr_t>(&type) >> 3) & (kSlots - 1);
  // Probing wraps through the mask, so slot 1023 is followed by slot 0. Entries are never removed,
  // so an empty slot proves the type is not stored yet, and it is classified and kept there.
  // Should one type have two type_info objects, each takes its own slot with the same kind.
  for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
    Slot& entry = slots_[slot];
    if (entry.type == &type) return entry.kind;
    if (entry.type != nullptr) continue;
    entry = {&type, Classify(type)};
    return entry.kind;
  }
  return Classify(type);  // a full table still answers, only slower
}

// Climbs from the transform to the root, so the nearest interpolated object wins. Null means the
// live pose is drawn.
const Matrix4x4* RenderPipeline::CorrectionFor(const Transform& transform) const {
  if (interpolations_.empty()) return nullptr;
  for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
    for (const PoseInterpolation* interpolation : interpolations_)
      if (&interpolation->transform() == t) return &interpolation->correction();
  }
  return nullptr;
}

FrameEnvironment RenderPipeline::Environment() const {
  const RenderSettings& settings = RenderSettings::Current();
  FrameEnvironment environment;
  environment.ambientLight = settings.ambientEquatorColor;
  // The fog switch overrides the mode. Linear is also the fallback for a mode value not tested
  // here.
  environment.fogMode = !settings.fog ? FrameEnvironment::Fog::Off
                        : settings.fogMode == FogMode::Exponential       ? FrameEnvironment::Fog::Exponential
                        : settings.fogMode == FogMode::ExponentialSquared ? FrameEnvironment::Fog::ExponentialSquared
                                                                          : FrameEnvironment::Fog::Linear;
  environment.fogColor = settings.fogColor;
  environment.fogDensity = settings.fogDensity;
  environment.fogStartDistance = settings.fogStartDistance;
  environment.fogEndDistance = settings.fogEndDistance;
  environment.skyColor = settings.skyboxColor;
  environment.skyGradient = settings.skyGradient;
  environment.skyHorizonColor = settings.skyHorizonColor;
  environment.backdropColor = settings.backdropColor;
  environment.cloudiness = settings.cloudiness;
  environment.backdropSeed = settings.backdropSeed;
  // Without a light the defaults stay: direction straight down, colour black.
  if (light_ != nullptr) {
    environment.lightDirection = light_->transform().forward().Normalized();
    environment.lightColor = light_->color() * light_->intensity();
  }
  return environment;
}

// The cheap tests come first: layer, distance, then the six planes. frustum_ must already hold
// this camera's planes.
bool RenderPipeline::Visible(const Camera& camera, const Vector3& cameraPosition, const Vector3& forward, int layer,
                             const Bounds& bounds) const {
  if (!LayerMask::Contains(camera.cullingMask(), layer)) return false;
  const float limit = camera.CullDistanceForLayer(layer);
  float distance;
  if (camera.layerCullSpherical()) {
    // Measuring to the nearest point keeps a large object drawn until the whole of it is past the
    // limit.
    distance = Vector3::Distance(ClosestPoint(bounds, cameraPosition), cameraPosition);
  } else {
    // Half the box's length along the view axis. A centre 105 ahead with a reach of 10 begins at
    // 95, so a limit of 100 keeps it. Boxes behind the camera get a negative distance, pass this
    // test and are left to the frustum.
    const float reach = Mathf::Abs(forward.x) * bounds.extents.x + Mathf::Abs(forward.y) * bounds.extents.y +
                        Mathf::Abs(forward.z) * bounds.extents.z;
    distance = Vector3::Dot(bounds.center - cameraPosition, forward) - reach;
  }
  if (distance > limit) return false;
  return InFrustum(frustum_, bounds);
}

void RenderPipeline::AddItems(const Renderer& renderer, const Mesh& mesh, const std::shared_ptr<Mesh>* owner,
                              const Matrix4x4& localToWorld, const Vector3& cameraPosition, const Vector3& forward) {
  // SortAndBatch compares this by address. Renderers without a block share null and can merge,
  // while two separate blocks with equal contents cannot.
  const ShaderProperties* overrides = renderer.HasPropertyBlock() ? &renderer.propertyBlock() : nullptr;
  const float depth = Vector3::Dot(localToWorld.GetPosition() - cameraPosition, forward);
  for (const auto& material : renderer.sharedMaterials()) {
    if (material == nullptr) continue;
    const ShaderId shader = ShaderLibrary::Find(material->shaderName());
    // One item per material, each for the whole mesh. A null owner marks the mesh as dynamic,
    // which keeps it out of shared batches.
    items_.push_back({&mesh, owner, material.get(), overrides, localToWorld, ShaderLibrary::QueueOf(shader),
                      MeshTopology::Triangles, owner == nullptr, static_cast<uint8_t>(shader), depth});
  }
}

// Takes geometry already in world space, hence the identity matrix. That matrix carries no
// position, so the sorting depth comes from the mesh's bounds, which must be set before this call.
void RenderPipeline::AddDefaultItem(const Material& material, const Mesh& mesh, const Vector3& cameraPosition,
                                    const Vector3& forward, MeshTopology topology) {
  const ShaderId shader = ShaderLibrary::Find(material.shaderName());
  items_.push_back({&mesh, nullptr, &material, nullptr, Matrix4x4::identity, ShaderLibrary::QueueOf(shader), topology, true,
                    static_cast<uint8_t>(shader), Vector3::Dot(mesh.bounds.center - cameraPosition, forward)});
}

// Hands out meshes from a pool that restarts with each camera. When it runs out it grows instead
// of reusing one, because queued items still point at the earlier meshes.
Mesh& RenderPipeline::NextDynamicMesh() {
  if (dynamicMeshesUsed_ == dynamicMeshes_.size()) {
    dynamicMeshes_.push_back(std::make_unique<Mesh>());
    ReserveQuads(*dynamicMeshes_.back(), kDynamicMeshQuads);
  }
  return *dynamicMeshes_[dynamicMeshesUsed_++];
}

void RenderPipeline::DrawCamera(const CameraEntry& entry, const FrameEnvironment& environment) {
  const Camera& camera = *entry.camera;
  const Transform& t = camera.transform();
  // Scale is fixed at one so that a scaled parent cannot distort the view.
  Matrix4x4 cameraToWorld = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one);
  // The correction acts in world space, so it is multiplied on the left. The axes below come from
  // the corrected matrix, which keeps culling, sorting and particle facing in line with the drawn
  // pose.
  if (entry.correction != nullptr) cameraToWorld = *entry.correction * cameraToWorld;
  const Vector3 position = cameraToWorld.GetPosition();
  const Vector3 forward = cameraToWorld.MultiplyVector(Vector3::forward).Normalized();
  const Vector3 right = cameraToWorld.MultiplyVector(Vector3::right).Normalized();
  const Vector3 up = cameraToWorld.MultiplyVector(Vector3::up).Normalized();

  CameraPass pass;
  pass.camera = &camera;
  pass.target = camera.targetTexture();
  pass.width = pass.target != nullptr ? pass.target->width : backend_.screenWidth();
  pass.height = pass.target != nullptr ? pass.target->height : backend_.screenHeight();
  pass.clearFlags = camera.clearFlags();
  pass.clearColor = camera.clearFlags() == CameraClearFlags::Skybox ? environment.skyColor : camera.backgroundColor();
  pass.position = position;
  pass.view = cameraToWorld.Inverse();
  pass.projection = camera.projectionMatrix();
  // Projection times view maps world points to clip space, so the planes come out in world space,
  // where the bounds are.
  ExtractFrustum(pass.projection * pass.view, frustum_);

  items_.clear();
  // Ribbons and particle quads depend on the camera's position and axes, so each camera rebuilds
  // them in the same meshes.
  dynamicMeshesUsed_ = 0;
  int culled = 0;

  for (const MeshEntry& m : meshes_) {
    if (!Visible(camera, position, forward, m.renderer->layer(), m.bounds)) {
      ++culled;
      continue;
    }
    const Matrix4x4& live = m.renderer->transform().localToWorldMatrix();
    AddItems(*m.renderer, **m.mesh, m.mesh, m.correction != nullptr ? *m.correction * live : live, position, forward);
  }
  for (const TrailRenderer* trail : trails_) {
    if (!Visible(camera, position, forward, trail->layer(), trail->bounds())) {
      ++culled;
      continue;
    }
    Mesh& mesh = NextDynamicMesh();
    // An empty ribbon adds no item, but its mesh stays taken until the next camera.
    if (!BuildTrailRibbon(*trail, position, mesh)) continue;
    if (trail->sharedMaterials().empty()) {
      AddDefaultItem(*transparentMaterial_, mesh, position, forward, MeshTopology::Triangles);
    } else {
      AddItems(*trail, mesh, nullptr, Matrix4x4::identity, position, forward);
    }
  }
  for (const ParticleSystem* system : particleSystems_) {
    // Empty systems are skipped ahead of the counter and do not count as culled.
    if (system->particleCount() == 0) continue;
    const int layer = system->gameObject().layer();
    // Tested by layer and by distance to the system's own position, without the frustum.
    if (!LayerMask::Contains(camera.cullingMask(), layer) ||
        Vector3::Distance(system->transform().position(), position) > camera.CullDistanceForLayer(layer)) {
      ++culled;
      continue;
    }
    // A negative capacity becomes 0, as casting it directly to size_t would ask for an enormous
    // buffer. The scratch only grows, so it settles at the largest capacity drawn.
    const size_t needed = static_cast<size_t>(std::max(system->main().maxParticles, 0));
    if (particleScratch_.size() < needed) particleScratch_.resize(needed);
    Mesh& mesh = NextDynamicMesh();
    if (BuildParticleQuads(*system, right, up, particleScratch_, mesh)) {
      const Material& material = system->material() != nullptr ? *system->material() : *transparentMaterial_;
      AddDefaultItem(material, mesh, position, forward, MeshTopology::Triangles);
    }
  }
  if (DebugLines::visible()) {
    Mesh& mesh = NextDynamicMesh();
    if (BuildLineList(DebugLines::lines(), mesh)) AddDefaultItem(*linesMaterial_, mesh, position, forward, MeshTopology::Lines);
  }

  SortAndBatch();
  // The pass only views these vectors, so they must not change between here and DrawPass.
  pass.items = items_;
  pass.batches = batches_;

  effects_.clear();
  camera.gameObject().GetComponents(effects_);
  // If no effect remains, the camera draws straight to its own target and needs no temporary
  // image.
  std::erase_if(effects_, [](const ImageEffect* effect) { return !effect->isActiveAndEnabled() || !effect->WantsImage(); });
  if (effects_.empty()) {
    backend_.DrawPass(pass);
  } else {
    // Kept because the scene pass is redirected to a temporary image. The target is put back
    // before RunImageEffects, which sends its last result there.
    const std::shared_ptr<RenderTexture> finalTarget = pass.target;
    std::shared_ptr<RenderTexture> source =
        temporaries_.GetTemporary(pass.width, pass.height, 16, FilterMode::Bilinear, "CameraImage", kCameraImageSamples);
    pass.target = source;
    pass.writeBlurMask = true;
    backend_.DrawPass(pass);
    pass.target = finalTarget;
    RunImageEffects(pass, source);
    temporaries_.ReleaseTemporary(source);
  }

  ++stats_.cameras;
  stats_.drawCalls += static_cast<int>(batches_.size());
  stats_.drawnItems += static_cast<int>(items_.size());
  stats_.culledItems += culled;
}

// Each effect reads the image before it and writes the next. With three effects the path is source
// to A, A to B, B to the camera's target, which is null for the screen.
void RenderPipeline::RunImageEffects(const CameraPass& pass, const std::shared_ptr<RenderTexture>& source) {
  ImageEffectContext context(backend_, temporaries_, stats_.blits);
  context.view = pass.view;
  context.projection = pass.projection;
  std::shared_ptr<RenderTexture> current = source;
  for (size_t i = 0; i < effects_.size(); ++i) {
    const bool last = i + 1 == effects_.size();
    std::shared_ptr<RenderTexture> destination =
        last ? pass.target : temporaries_.GetTemporary(pass.width, pass.height, 0, FilterMode::Bilinear, "EffectImage");
    ImageEffect* effect = effects_[i];
    Engine::Guard(*effect, "OnRenderImage", [&] { effect->OnRenderImage(current, destination, context); });
    // An intermediate image is released once the effect reading it has run. The source is left
    // alone because DrawCamera took it and releases it.
    if (current != source) temporaries_.ReleaseTemporary(current);
    current = destination;
  }
}

void RenderPipeline::SortAndBatch() {
  // Opaque comes first by enum order. Transparent items go from far to near, so depth 30 precedes
  // depth 10. For opaque items the pointer order means nothing in itself; it only brings equal
  // items side by side.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue == RenderQueue::Transparent) return a.viewDepth > b.viewDepth;
    if (a.shader != b.shader) return a.shader < b.shader;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.overrides < b.overrides;
  });
  batches_.clear();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const DrawItem& item = items_[static_cast<size_t>(i)];
    if (!batches_.empty()) {
      DrawBatch& last = batches_.back();
      const DrawItem& head = items_[static_cast<size_t>(last.first)];
      // Comparing with the batch's first item is enough, since each later one matched it. Shader
      // and topology need no test: the shader follows from the material, and static meshes are
      // queued as triangles. Only neighbours merge, so transparent order holds: equal items at
      // depths 30 and 10 with another at 20 between them make three batches.
      if (!item.dynamicMesh && !head.dynamicMesh && item.mesh == head.mesh && item.material == head.material &&
          item.overrides == head.overrides && last.count < kMaxInstancesPerBatch) {
        ++last.count;
        continue;
      }
    }
    batches_.push_back({i, 1});
  }
}

}  // namespace engine
