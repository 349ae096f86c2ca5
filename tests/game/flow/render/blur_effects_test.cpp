// The race camera's image effects against a recording backend: the radial blur's two small
// textures and passes, its power switch, downsamples the screen cannot take, and the motion blur
// with its mask and its switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/procedural/shapes.h"
#include "engine/render/render_pipeline.h"
#include "game/flow/render/camera_motion_blur.h"
#include "game/flow/render/radial_blur_2.h"
#include "tests/support/allocations/allocation_counter.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recording_render_backend.h"

namespace {

using Recorder = test::RecordingRenderBackend;

// Holds a camera looking at one lit box, drawn through a backend that writes down its passes and
// blits. Tests add an effect to the camera object, call Render and check the records.
class BlurEffectsTest : public test::EngineTest {
 protected:
  explicit BlurEffectsTest(int width = 1080, int height = 2340) : backend(width, height), pipeline(backend) {
    cameraObject = engine::GameObject::Create("Camera");
    cameraObject->AddComponent<engine::Camera>();
    auto* box = engine::GameObject::Create("Box");
    box->transform().SetPosition({0.0f, 0.0f, 10.0f});
    box->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::BoxMesh({1.0f, 1.0f, 1.0f}));
    box->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Lit"));
  }
  // The frame step comes first so that components have had their update before the pipeline draws.
  void Render() {
    Frame();
    pipeline.Render();
  }

  // The backend must stay declared above the pipeline: members are built in this order, and the
  // pipeline is constructed from the backend.
  Recorder backend;
  engine::RenderPipeline pipeline;
  engine::GameObject* cameraObject = nullptr;
};

TEST_F(BlurEffectsTest, ATallScreenBlursInTwoSmallTexturesThenLaysTheBlurOverThePicture) {
  auto* blur = cameraObject->AddComponent<game::RadialBlur_2>();
  blur->SetEffectPower(0.5f);
  Render();

  // The camera makes one pass. What follows is blits: blur, blur again, then composite.
  ASSERT_EQ(backend.passes.size(), 1u);
  EXPECT_EQ(backend.passes[0].target.width, 1080);  // the camera draws into a texture first
  EXPECT_EQ(backend.passes[0].target.height, 2340);
  ASSERT_EQ(backend.blits.size(), 3u);
  const Recorder::BlitRecord& first = backend.blits[0];
  const Recorder::BlitRecord& second = backend.blits[1];
  const Recorder::BlitRecord& composite = backend.blits[2];
  EXPECT_EQ(first.destination.name, "RadialBlur_DownSampleRT_FirstPass");
  EXPECT_EQ(second.destination.name, "RadialBlur_DownSampleRT_SecondPass");
  for (const Recorder::BlitRecord* b : {&first, &second}) {
    EXPECT_EQ(b->destination.width, 27);
    // The size matches a downsample of 40 with fractions dropped: 1080 / 40 = 27 and 2340 / 40 =
    // 58.5, which becomes 58.
    EXPECT_EQ(b->destination.height, 58);
    EXPECT_EQ(b->destination.depthBits, 0);
    EXPECT_EQ(b->shader, "RadialBlur");
    EXPECT_EQ(b->pass, 0);
  }
  // The second blur pass reads what the first wrote, and the composite further down reads the
  // second. Swapping the textures would break this chain.
  EXPECT_EQ(second.source.name, first.destination.name);
  // The power scales each pass's own amount, so at 0.5 both passes work at half strength. The
  // sample count is not scaled.
  EXPECT_FLOAT_EQ(first.effectAmount, blur->firstPassEffectAmount * 0.5f);
  EXPECT_FLOAT_EQ(second.effectAmount, blur->secondPassEffectAmount * 0.5f);
  EXPECT_FLOAT_EQ(first.samples, static_cast<float>(blur->firstPassSamples));
  // Pass 1 of the shader is the composite; pass 0 does the blurring.
  EXPECT_EQ(composite.pass, 1);
  EXPECT_TRUE(composite.sourceTextureSet);
  EXPECT_EQ(composite.source.name, second.destination.name);
  EXPECT_EQ(composite.destination.name, "");  // the screen
  EXPECT_EQ(pipeline.lastFrameStats().blits, 3);
}

TEST_F(BlurEffectsTest, TheEffectPowerSwitchesTheBlurAndAtTheThresholdOnlyCopies) {
  auto* blur = cameraObject->AddComponent<game::RadialBlur_2>();
  blur->SetEffectPower(0.0005f);
  EXPECT_FALSE(blur->enabled());
  Render();
  EXPECT_TRUE(backend.blits.empty());
  EXPECT_EQ(backend.passes[0].target.name, "");  // straight to the screen

  // The two limits differ at exactly 0.001: it is enough to enable the component, yet the blur
  // itself needs more than 0.001. The camera still draws by way of a texture, so one copy has to
  // bring the picture to the screen.
  blur->SetEffectPower(0.001f);
  EXPECT_TRUE(blur->enabled());
  Render();
  ASSERT_EQ(backend.blits.size(), 1u);
  EXPECT_EQ(backend.blits[0].shader, "");  // a plain copy: 0.001 is not above 0.001
}

TEST_F(BlurEffectsTest, ADownsampleTheScreenCannotTakeIsLoggedOnceAndKeepsTheTexturesUsable) {
  struct Case {
    int downSample;
    int width, height;
  };
  // 0 and -3 cannot divide the screen, so the textures keep its full size. With 5000, 1080 / 5000
  // would be 0, and the size is held at 1 by 1.
  const std::vector<Case> cases{{0, 1080, 2340}, {-3, 1080, 2340}, {5000, 1, 1}};
  auto* blur = cameraObject->AddComponent<game::RadialBlur_2>();
  blur->SetEffectPower(1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downSample);
    // Cleared for each case so that the count below belongs to this downsample alone.
    log.Clear();
    blur->blurDownSample = c.downSample;
    Render();
    // The second render shows that an unchanged bad value is not logged again, while the next
    // case's new value is.
    Render();
    // Still three after two renders, so the records cover just the latest one.
    ASSERT_EQ(backend.blits.size(), 3u);
    EXPECT_EQ(backend.blits[0].destination.width, c.width);
    EXPECT_EQ(backend.blits[0].destination.height, c.height);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("[RadialBlur_2] blurDownSample " + std::to_string(c.downSample) + " doesn't fit a 1080x2340 screen"));
  }
}

TEST_F(BlurEffectsTest, TheMotionBlurDrawsTheMaskedPictureAndIsOffWhenSwitchedOff) {
  auto* motion = cameraObject->AddComponent<game::CameraMotionBlur>();
  Render();
  ASSERT_EQ(backend.passes.size(), 1u);
  // The mask is written only while the motion blur is on; the second half checks that it goes away
  // along with the blit.
  EXPECT_TRUE(backend.passes[0].writeBlurMask);
  ASSERT_EQ(backend.blits.size(), 1u);
  EXPECT_EQ(backend.blits[0].shader, "CameraMotionBlur");
  EXPECT_EQ(backend.blits[0].destination.name, "");

  motion->SetEnabled(false);
  Render();
  EXPECT_TRUE(backend.blits.empty());
  EXPECT_FALSE(backend.passes[0].writeBlurMask);
}

TEST_F(BlurEffectsTest, TheSmearFollowsTheCamerasTurnAndForwardTravel) {
  auto* motion = cameraObject->AddComponent<game::CameraMotionBlur>();
  const engine::Camera& camera = *cameraObject->GetComponent<engine::Camera>();
  const engine::Matrix4x4 projection = camera.projectionMatrix();
  auto view = [](const engine::Vector3& position, float yaw) {
    // A view matrix turns world space into camera space, so it is the inverse of the camera's own
    // placement.
    return engine::Matrix4x4::TRS(position, engine::Quaternion::Euler(0.0f, yaw, 0.0f), engine::Vector3::one).Inverse();
  };
  // Calls the calculation directly with an earlier and a later view, so no rendering is involved.
  // Two equal views must give no smear.
  const engine::Vector4 still = motion->BlurVelocity(view({}, 0.0f), view({}, 0.0f), projection);
  EXPECT_NEAR(still.x, 0.0f, 1e-6f);
  EXPECT_NEAR(still.z, 0.0f, 1e-6f);

  const engine::Vector4 turning = motion->BlurVelocity(view({}, 0.0f), view({}, 1.0f), projection);
  // Only the size of x is checked, not its sign. The small margin on the maxBlur limit allows for
  // float rounding.
  EXPECT_GT(std::abs(turning.x), 0.001f);
  EXPECT_NEAR(turning.y, 0.0f, 1e-4f);
  EXPECT_LE(std::abs(turning.x), motion->maxBlur + 1e-6f);

  const engine::Vector4 driving = motion->BlurVelocity(view({}, 0.0f), view({0.0f, 0.0f, 1.5f}, 0.0f), projection);
  // Moving 1.5 straight ahead shows up in z and leaves the sideways part at zero.
  EXPECT_GT(driving.z, 0.0f);
  EXPECT_NEAR(driving.x, 0.0f, 1e-5f);
}

TEST_F(BlurEffectsTest, FramesWithBothBlursOnMakeNoTexturesAndAllocateNothing) {
  cameraObject->AddComponent<game::CameraMotionBlur>();
  cameraObject->AddComponent<game::RadialBlur_2>()->SetEffectPower(1.0f);
  // The recording backend keeps lists of its passes and blits, which could allocate by themselves
  // and spoil the count.
  engine::NullRenderBackend null;
  engine::RenderPipeline counting(null);
  Frame();
  counting.Render();
  // Two renders go ahead of the count, so that textures and buffers made on first use are already
  // there.
  counting.Render();
  const int64_t before = test::AllocationCount();
  for (int i = 0; i < 10; ++i) counting.Render();
  EXPECT_EQ(test::AllocationCount(), before);
  // One blit for the motion blur and three for the radial blur show that both effects really ran
  // while nothing was allocated.
  EXPECT_EQ(null.lastFrame().blits, 4);
}

}  // namespace
