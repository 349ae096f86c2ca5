// The blurs drawn by the GL backend (SDL's offscreen driver); skipped where no GLES 3.0 context can
// be made. Coarse pixel checks: the radial blur smears the edges and leaves the middle; the motion
// blur smears a turning view but not what "_Blur" keeps sharp.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/light.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/shapes.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "game/flow/render/camera_motion_blur.h"
#include "game/flow/render/radial_blur_2.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gl/offscreen_gl.h"

namespace {

using engine::Color32;
// Small enough to read back whole on each check, and upright like a phone screen.
constexpr int kWidth = 120, kHeight = 200;

// Sets up a striped wall that is either near white or near black when sharp, so the share of grey
// pixels measures the blur. Tests take a baseline, switch an effect on, Draw again and compare.
class BlurEffectsGlTest : public test::EngineTest {
 protected:
  void SetUp() override {
    std::string reason;
    // Skipping here leaves SetUp early and the test body does not run, but TearDown still does,
    // with no camera or stripes made.
    if (!gl.Open(kWidth, kHeight, reason)) GTEST_SKIP() << "No offscreen GLES 3.0 here: " << reason;
    engine::RenderSettings::Reset();
    engine::RenderSettings::Current().skyboxColor = {0.0f, 0.0f, 0.0f, 1.0f};
    engine::RenderSettings::Current().ambientEquatorColor = {1.0f, 1.0f, 1.0f, 1.0f};
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // A wall of thin white and black stripes fills the view: any smear greys it.
    for (int i = -30; i <= 30; i += 2) Box({static_cast<float>(i) * 0.25f, 0.0f, 10.0f}, {0.25f, 40.0f, 0.2f});
  }
  void TearDown() override {
    // The engine's objects go while the GL context is still open. The render settings are static
    // and would otherwise carry over into the next test.
    engine.Shutdown();
    gl.Close();
    engine::RenderSettings::Reset();
  }
  engine::MeshRenderer& Box(const engine::Vector3& position, const engine::Vector3& size) {
    auto* object = engine::GameObject::Create("Stripe");
    object->transform().SetPosition(position);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::BoxMesh(size));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return *renderer;
  }
  // Share of grey pixels (neither near black nor near white) in a band of rows.
  double GreyShare(int fromRow, int toRow) {
    // Reads back the last drawn picture, so Draw must come first. The band runs from fromRow up to
    // but not including toRow; an empty band would divide zero by zero.
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    gl.backend->ReadScreen(pixels, w, h);
    int grey = 0, all = 0;
    for (int y = fromRow; y < toRow; ++y)
      for (int x = 0; x < w; ++x) {
        const Color32 p = pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        ++all;
        // Green alone stands for brightness, as the scene holds only black, white and mixes of
        // them. Values 51 to 204 count as grey.
        if (p.g > 50 && p.g < 205) ++grey;
      }
    return static_cast<double>(grey) / all;
  }
  void Draw() {
    Frame();
    gl.pipeline->Render();
  }

  std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Unlit");
  test::OffscreenGl gl;
  engine::Camera* camera = nullptr;
};

TEST_F(BlurEffectsGlTest, TheRadialBlurSmearsTheEdgesAndLeavesTheMiddle) {
  Draw();
  // Even sharp stripes may have some grey at their borders, so the blurred picture is judged
  // against this share and not against zero.
  const double sharpEdges = GreyShare(0, 20);
  auto* blur = camera->gameObject().AddComponent<game::RadialBlur_2>();
  blur->blurDownSample = 4;
  blur->SetEffectPower(1.0f);
  Draw();
  EXPECT_GT(GreyShare(0, 20), sharpEdges + 0.3) << "the top rows are smeared";
  // Rows 95 to 104 cross the full width, including the smeared left and right ends, hence a limit
  // of half and not a value near zero.
  EXPECT_LT(GreyShare(kHeight / 2 - 5, kHeight / 2 + 5), 0.5) << "the middle stays mostly sharp";
}

TEST_F(BlurEffectsGlTest, TheMotionBlurSmearsATurningViewButNotWhatIsKeptSharp) {
  auto* motion = camera->gameObject().AddComponent<game::CameraMotionBlur>();
  motion->maxBlur = 0.2f;
  Draw();
  const double still = GreyShare(0, kHeight);
  // The camera turns between two draws, because the smear comes from the change of view since the
  // picture before.
  camera->transform().SetRotation(engine::Quaternion::Euler(0.0f, 3.0f, 0.0f));
  Draw();
  const double turning = GreyShare(0, kHeight);
  EXPECT_LT(still, 0.2);
  EXPECT_GT(turning, still + 0.3);

  engine::MaterialPropertyBlock sharp;
  sharp.SetFloat(engine::Shader::PropertyToID("_Blur"), 1.0f);
  for (auto* renderer : engine::Engine::Current().FindObjectsOfType<engine::MeshRenderer>()) renderer->SetPropertyBlock(sharp);
  // From 3 to 6 degrees is the same 3 degree step that smeared the picture above, so only the
  // _Blur value can account for the sharp result.
  camera->transform().SetRotation(engine::Quaternion::Euler(0.0f, 6.0f, 0.0f));
  Draw();
  EXPECT_LT(GreyShare(0, kHeight), 0.2) << "stripes with _Blur = 1 stay sharp";
}

}  // namespace
