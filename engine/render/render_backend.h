#pragma once
// What the render pipeline hands a backend: per frame the environment (sun, ambient, fog, sky),
// per camera a pass of sorted draw items grouped into batches. Every batch is one draw call, so
// the null backend and the GL backend count the same.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

// The fog and sky of the level (RenderSettings), and the scene's directional light.
struct FrameEnvironment {
  enum class Fog { Off, Linear, Exponential, ExponentialSquared };
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  Fog fogMode = Fog::Off;
  Color fogColor = Color::gray;
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  Color skyColor{0.5f, 0.7f, 0.95f, 1.0f};
  bool skyGradient = false;  // the rest of the sky below: see RenderSettings
  Color skyHorizonColor;
  Color backdropColor;
  float cloudiness = 0.0f;
  float backdropSeed = 0.0f;
  Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
  Color lightColor = Color::black;             // zero without a light
};

enum class MeshTopology : uint8_t { Triangles, Lines };
enum class RenderQueue : uint8_t { Opaque, Transparent };

struct DrawItem {
  const Mesh* mesh = nullptr;
  // The mesh's owner for static meshes, so a backend can tell a mesh from a later one at the same
  // address; null for dynamic meshes, which live as long as the pipeline.
  const std::shared_ptr<Mesh>* meshOwner = nullptr;
  const Material* material = nullptr;
  const ShaderProperties* overrides = nullptr;  // the renderer's property block; null when empty
  Matrix4x4 localToWorld;
  RenderQueue queue = RenderQueue::Opaque;
  MeshTopology topology = MeshTopology::Triangles;
  bool dynamicMesh = false;  // rebuilt every frame (trails, particles, debug lines): upload again
  uint8_t shader = 0;        // a ShaderId (shader_library.h)
  float viewDepth = 0.0f;    // distance along the view axis, for sorting
};

// Consecutive items drawn by one call: the same static mesh, material and overrides, instanced.
struct DrawBatch {
  int first = 0;
  int count = 0;
};

struct CameraPass {
  const Camera* camera = nullptr;
  std::shared_ptr<RenderTexture> target;  // null: the screen
  int width = 0;                    // of the target
  int height = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color clearColor;  // the background colour, or the sky colour for Skybox
  Vector3 position;  // drawn (interpolated) pose
  Matrix4x4 view;
  Matrix4x4 projection;
  std::span<const DrawItem> items;
  std::span<const DrawBatch> batches;
  // Opaque shaders write 1 - "_Blur" into alpha, for the motion blur's mask.
  bool writeBlurMask = false;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // The screen's size in pixels.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual void BeginFrame(const FrameEnvironment& environment) = 0;
  virtual void DrawPass(const CameraPass& pass) = 0;
  // The UI over the finished 3D view, once per frame after the last camera; one call per command.
  virtual void DrawUi(const UiDrawList& list) { (void)list; }
  // An image effect's full-screen pass.
  virtual void Blit(const BlitCommand& command) { (void)command; }
  virtual void EndFrame() = 0;
};

}  // namespace engine
