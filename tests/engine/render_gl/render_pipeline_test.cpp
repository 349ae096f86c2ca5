/*
 * Runs scenes of cameras, boxes, trails, particles and debug lines through a render pipeline and
 * checks what reaches the backend: what is culled, what is merged, and in which order passes and
 * batches come. Most tests read the counters that the fixture's null backend holds for its last
 * frame, so a Render must come before each reading. Two tests put a small recording backend behind
 * a pipeline of their own, because they need the order and not the totals. Render settings and
 * debug lines are global state, so the tests that touch them leave them reset or emptied.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/render/debug_lines.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render_gl/render_scene.h"
#include "tests/support/allocations/allocation_counter.h"

namespace {

using engine::Vector3;

class RenderPipelineTest : public test::RenderSceneTest {};

TEST_F(RenderPipelineTest, DrawsWhatTheCameraSeesAndMergesEqualMeshesIntoOneCall) {
  EXPECT_EQ(DrawCalls(), 0);  // no camera, nothing drawn
  MakeCamera();
  MakeBox({0, 0, 10});
  MakeBox({1, 0, 12});
  MakeBox({0, 0, -10});  // behind the camera
  MakeBox({500, 0, 10});  // far off to the side
  // The two boxes ahead share the fixture's mesh and material, so they go out as one call with two
  // instances; the other two are counted as culled.
  EXPECT_EQ(DrawCalls(), 1);
  EXPECT_EQ(backend.lastFrame().instances, 2);
  EXPECT_EQ(pipeline.lastFrameStats().culledItems, 2);

  // Another material, or a per-renderer property block, needs a call of its own.
  MakeBox({-1, 0, 12}, 0, std::make_shared<engine::Material>("Lit"));
  engine::MaterialPropertyBlock block;
  block.SetFloat(engine::Shader::PropertyToID("_Blur"), 1.0f);
  MakeBox({0, 1, 12}).SetPropertyBlock(block);
  // One call for the two grey boxes, one for the box with the new material and one for the box
  // with the block. The new material is also a "Lit" one, so it is the material object that
  // separates calls, not its shader name.
  EXPECT_EQ(DrawCalls(), 3);

  // Switched-off renderers and inactive objects are not drawn.
  MakeBox({0, -1, 12}).SetEnabled(false);
  MakeBox({0, 2, 12}).gameObject().SetActive(false);
  EXPECT_EQ(DrawCalls(), 3);
}

TEST_F(RenderPipelineTest, LayerMaskAndPerLayerCullDistances) {
  engine::Camera& camera = MakeCamera();
  // One box per layer: 30 m straight ahead (layer 1), and up and ahead (layer 2: its nearest point
  // is 24.5 m ahead of the camera plane but 26.3 m from the camera).
  MakeBox({0, 0, 30}, 1);
  // The box is 1 m wide, so its nearest point is at y = 9.5, z = 24.5, and sqrt(9.5² + 24.5²) is
  // about 26.3. A limit of 25 m therefore keeps it when measured along the view and drops it when
  // measured as a sphere. The layer 1 box starts at 29.5 m.
  MakeBox({0, 10, 25}, 2);
  std::array<float, engine::LayerMask::kLayerCount> distances{};

  const struct {
    uint32_t mask;
    float layer1, layer2;
    bool spherical;
    int instances;
  } cases[] = {
      {engine::LayerMask::All, 0, 0, false, 2},    // 0: the far plane
      {1u << 1, 0, 0, false, 1},                   // layer 2 masked out
      {0, 0, 0, false, 0},                         // nothing
      {engine::LayerMask::All, 25, 0, false, 1},   // layer 1 beyond its 25 m
      {engine::LayerMask::All, 0, 25, false, 2},   // layer 2 within 25 m of the camera plane...
      {engine::LayerMask::All, 0, 25, true, 1},    // ...but not of the camera
      {engine::LayerMask::All, 40, 40, true, 2},
  };
  // One camera serves all cases, so each round sets the mask, both distances and the spherical
  // flag again; nothing carries over from the case before.
  for (const auto& c : cases) {
    camera.SetCullingMask(c.mask);
    distances[1] = c.layer1;
    distances[2] = c.layer2;
    camera.SetLayerCullDistances(distances);
    camera.SetLayerCullSpherical(c.spherical);
    pipeline.Render();
    EXPECT_EQ(backend.lastFrame().instances, c.instances)
        << "mask " << c.mask << " distances " << c.layer1 << "/" << c.layer2 << " spherical " << c.spherical;
  }
}

TEST_F(RenderPipelineTest, CamerasDrawRenderTexturesFirstThenByDepthWithTheirClearSettings) {
  // Keeps the passes of the last frame in the order they arrive, since BeginFrame empties the
  // list. The width of 540 is what a pass without a target texture is expected to report.
  struct Recorder final : engine::RenderBackend {
    struct Pass {
      const engine::Camera* camera;
      engine::CameraClearFlags flags;
      engine::Color clear;
      int width;
    };
    std::vector<Pass> passes;
    int screenWidth() const override { return 540; }
    int screenHeight() const override { return 960; }
    void BeginFrame(const engine::FrameEnvironment&) override { passes.clear(); }
    void DrawPass(const engine::CameraPass& p) override { passes.push_back({p.camera, p.clearFlags, p.clearColor, p.width}); }
    void EndFrame() override {}
  } recorder;
  engine::RenderPipeline recording(recorder);

  // The cameras are made in an order that differs from the expected one. By depth alone it would
  // be main (-1), overlay (5), preview (10); the target texture is what brings preview to the
  // front.
  engine::Camera& overlay = MakeCamera();
  overlay.SetDepth(5);
  overlay.SetClearFlags(engine::CameraClearFlags::Depth);
  engine::Camera& main = MakeCamera();
  main.SetDepth(-1);
  main.SetClearFlags(engine::CameraClearFlags::Skybox);
  engine::Camera& preview = MakeCamera();
  preview.SetDepth(10);
  preview.SetClearFlags(engine::CameraClearFlags::SolidColor);
  preview.SetBackgroundColor(engine::Color::red);
  auto texture = std::make_shared<engine::RenderTexture>();
  texture->width = 512;
  texture->height = 512;
  preview.SetTargetTexture(texture);
  // A disabled camera gets no pass, which is why three are expected from four cameras.
  MakeCamera().SetEnabled(false);

  engine::RenderSettings::Current().skyboxColor = engine::Color::blue;
  recording.Render();
  // Reset before the assertions, because a failing ASSERT leaves the test at once and would skip a
  // reset placed after it.
  engine::RenderSettings::Reset();
  ASSERT_EQ(recorder.passes.size(), 3u);
  EXPECT_EQ(recorder.passes[0].camera, &preview);
  EXPECT_EQ(recorder.passes[0].width, 512);
  EXPECT_EQ(recorder.passes[0].clear, engine::Color::red);
  EXPECT_EQ(recorder.passes[1].camera, &main);
  EXPECT_EQ(recorder.passes[1].clear, engine::Color::blue);  // the sky
  EXPECT_EQ(recorder.passes[1].width, 540);
  EXPECT_EQ(recorder.passes[2].camera, &overlay);
  EXPECT_EQ(recorder.passes[2].flags, engine::CameraClearFlags::Depth);
}

TEST_F(RenderPipelineTest, TransparentItemsFollowTheOpaqueOnesFarthestFirst) {
  // Notes the view depth and queue of the first item in each batch, in drawing order. A batch
  // refers to its items by index into the pass's item list.
  struct Order final : engine::RenderBackend {
    std::vector<float> depths;
    std::vector<engine::RenderQueue> queues;
    int screenWidth() const override { return 540; }
    int screenHeight() const override { return 960; }
    void BeginFrame(const engine::FrameEnvironment&) override {}
    void DrawPass(const engine::CameraPass& p) override {
      for (const engine::DrawBatch& b : p.batches) {
        depths.push_back(p.items[static_cast<size_t>(b.first)].viewDepth);
        queues.push_back(p.items[static_cast<size_t>(b.first)].queue);
      }
    }
    void EndFrame() override {}
  } order;
  engine::RenderPipeline ordering(order);
  MakeCamera();
  auto glass = std::make_shared<engine::Material>("Transparent");
  // Each glass box gets a mesh of its own so that the two cannot merge into one call and hide
  // their order. The nearer one is made first and the opaque box last, so creation order would
  // fail; sorting by depth alone would put the opaque box, at 10 m, between them.
  MakeBox({0, 0, 5}, 0, glass, engine::BoxMesh({1, 1, 1}));
  MakeBox({0, 0, 20}, 0, glass, engine::BoxMesh({1, 1, 1}));
  MakeBox({0, 0, 10});
  ordering.Render();
  ASSERT_EQ(order.depths.size(), 3u);
  EXPECT_EQ(order.queues[0], engine::RenderQueue::Opaque);
  EXPECT_FLOAT_EQ(order.depths[1], 20.0f);
  EXPECT_FLOAT_EQ(order.depths[2], 5.0f);
}

TEST_F(RenderPipelineTest, TrailsParticlesAndShownDebugLinesAreOneCallEach) {
  MakeCamera();
  auto* trailObject = engine::GameObject::Create("Trail");
  trailObject->transform().SetPosition({0, 0, 10});
  trailObject->AddComponent<engine::TrailRenderer>();
  Frame();
  trailObject->transform().SetPosition({0, 0, 12});
  auto* sparks = engine::GameObject::Create("Sparks");
  sparks->transform().SetPosition({0, 0, 8});
  sparks->AddComponent<engine::ParticleSystem>()->Emit(5);
  engine::DebugLines::Add({0, 0, 5}, {1, 0, 5}, engine::Color::red, 1.0f);
  Frame();
  // One call for the trail and one for all five particles.
  EXPECT_EQ(DrawCalls(), 2);  // lines hidden by default
  engine::DebugLines::SetVisible(true);
  EXPECT_EQ(DrawCalls(), 3);
  // Visibility and the line list are static, so both are put back for the tests that follow.
  engine::DebugLines::SetVisible(false);
  engine::DebugLines::Clear();
}

TEST_F(RenderPipelineTest, DebugLinesLastTheirDurationInGameTime) {
  engine::DebugLines::Add({}, {1, 0, 0}, engine::Color::white, 0.0f);
  engine::DebugLines::Add({}, {1, 0, 0}, engine::Color::white, 0.5f);
  Frame(0.1f);
  engine::DebugLines::Expire(engine::Time::time());
  EXPECT_EQ(engine::DebugLines::lines().size(), 1u);  // the one-frame line has gone
  // The remaining line has now lived 0.4 s of its 0.5 s; the two frames after this check take it
  // to 0.6 s, past its end.
  Frames(3, 0.1f);
  engine::DebugLines::Expire(engine::Time::time());
  EXPECT_EQ(engine::DebugLines::lines().size(), 1u);
  Frames(2, 0.1f);
  engine::DebugLines::Expire(engine::Time::time());
  EXPECT_TRUE(engine::DebugLines::lines().empty());
}

TEST_F(RenderPipelineTest, SteadyFramesBuildTheirDrawListsWithoutAllocating) {
  MakeCamera();
  for (int i = 0; i < 40; ++i) MakeBox({static_cast<float>(i % 5), 0, 10.0f + static_cast<float>(i)});
  engine::MaterialPropertyBlock block;
  block.SetFloat(engine::Shader::PropertyToID("_RaceTrackShadowMapU"), 3.0f);
  MakeBox({0, 2, 10}).SetPropertyBlock(block);
  auto* trailObject = engine::GameObject::Create("Trail");
  trailObject->AddComponent<engine::TrailRenderer>();
  // Two warm-up renders let storage that is reused between frames grow to the size of this scene
  // before the count is taken. Only Render runs inside the measured loop, so allocations by game
  // updates play no part.
  pipeline.Render();
  pipeline.Render();
  const int64_t before = test::AllocationCount();
  for (int i = 0; i < 10; ++i) pipeline.Render();
  EXPECT_EQ(test::AllocationCount(), before);
}

}  // namespace
