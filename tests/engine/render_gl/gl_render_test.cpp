// The GL backend under SDL's offscreen driver (EGL on Mesa's software rasteriser); skipped where no
// GLES 3.0 context can be made. Checks coarse pixel statistics, not images.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/global_shader_values.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_codec.h"
#include "engine/render/procedural/shapes.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_settings.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gl/offscreen_gl.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

constexpr int kWidth = 64;
constexpr int kHeight = 96;
// As bytes this is 102, 153 and 230 (0.9 × 255 = 229.5, rounded up), the values the corner pixel
// is checked against.
constexpr Color kSky{0.4f, 0.6f, 0.9f, 1.0f};

// Gives each test an offscreen GL context, a camera at its default pose, a sun and a known sky
// colour. Tests add their objects, call Render on the pipeline and read pixels back.
class GlRenderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    std::string reason;
    // A skip here leaves SetUp at once and the test body isn't run, but TearDown still is, so it
    // has to cope with a context that never opened.
    if (!gl.Open(kWidth, kHeight, reason)) GTEST_SKIP() << "No offscreen GLES 3.0 here: " << reason;
    // The render settings are shared by the whole process, so they are reset both before and after
    // a test; otherwise the fog of one would show in the next.
    engine::RenderSettings::Reset();
    engine::RenderSettings::Current().skyboxColor = kSky;

    auto* cameraObject = engine::GameObject::Create("Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetAspect(static_cast<float>(kWidth) / static_cast<float>(kHeight));
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform().SetRotation(engine::Quaternion::Euler(50.0f, 20.0f, 0.0f));
    sun->AddComponent<engine::Light>();
  }
  void TearDown() override {
    // The engine shuts down first, while the context still exists for anything its objects hold in
    // GL. Here engine is the fixture's member; before :: the same name still finds the namespace.
    engine.Shutdown();
    gl.Close();
    engine::RenderSettings::Reset();
  }

  // Makes a lit cube turned 30° about y. Each call creates its own material, so the colour affects
  // this box alone.
  engine::MeshRenderer& MakeBox(const Vector3& position, float size, Color color) {
    auto* object = engine::GameObject::Create("Box");
    object->transform().SetPosition(position);
    object->transform().SetRotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::BoxMesh({size, size, size}));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>("Lit");
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
    return *renderer;
  }

  // Reads back the whole screen on each call and picks one pixel, row by row at y * w + x. The
  // coordinates must lie inside the screen.
  Color32 Pixel(int x, int y) {
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    gl.backend->ReadScreen(pixels, w, h);
    return pixels[static_cast<size_t>(y * w + x)];
  }

  test::OffscreenGl gl;
  engine::Camera* camera = nullptr;
};

TEST_F(GlRenderTest, ALitBoxStandsOutAgainstTheSky) {
  MakeBox({0.0f, 0.0f, 6.0f}, 2.0f, {0.9f, 0.2f, 0.1f, 1.0f});
  gl.pipeline->Render();
  EXPECT_EQ(gl.pipeline->lastFrameStats().drawCalls, 1);

  const Color32 corner = Pixel(1, 1);
  EXPECT_NEAR(corner.r, 102, 2);
  EXPECT_NEAR(corner.g, 153, 2);
  EXPECT_NEAR(corner.b, 230, 2);
  const Color32 centre = Pixel(kWidth / 2, kHeight / 2);
  // Shading changes the brightness, so the test compares red with green instead of expecting an
  // exact colour.
  EXPECT_GT(centre.r, centre.g + 40) << "red box in the middle";
  EXPECT_GT(centre.r, 40);
  EXPECT_LT(centre.b, 80);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // GLES 3.0 guarantees textures of at least 2048 texels a side.
  EXPECT_EQ(engine::GlobalShaderValues::MaxTextureWidth() >= 2048, true);
}

TEST_F(GlRenderTest, FogTintsAFarObjectTowardTheFogColour) {
  MakeBox({0.0f, 0.0f, 40.0f}, 8.0f, {0.9f, 0.2f, 0.1f, 1.0f});
  gl.pipeline->Render();
  // The same view without fog is the baseline for both modes below.
  const Color32 clear = Pixel(kWidth / 2, kHeight / 2);

  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.fog = true;
  settings.fogColor = {0.1f, 0.9f, 0.2f, 1.0f};
  const struct {
    engine::FogMode mode;
    // Along the view axis the turned box begins at about 40 - 4 / cos 30° = 35.4. By the usual
    // formulas, linear fog to 50 covers about 71% there and exponential fog at 0.03 about 65%,
    // enough to bring the green up clearly.
    float density, start, end;
  } fogs[] = {{engine::FogMode::Linear, 0.0f, 0.0f, 50.0f}, {engine::FogMode::Exponential, 0.03f, 0.0f, 0.0f}};
  for (const auto& fog : fogs) {
    settings.fogMode = fog.mode;
    settings.fogDensity = fog.density;
    settings.fogStartDistance = fog.start;
    settings.fogEndDistance = fog.end;
    gl.pipeline->Render();
    const Color32 fogged = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(fogged.g, clear.g + 60) << "mode " << static_cast<int>(fog.mode);
    EXPECT_LT(fogged.r, clear.r) << "mode " << static_cast<int>(fog.mode);
  }
}

TEST_F(GlRenderTest, AScreenshotIsWrittenAsAReadablePng) {
  MakeBox({0.0f, 0.0f, 6.0f}, 2.0f, Color::white);
  gl.pipeline->Render();
  std::vector<Color32> pixels;
  int w = 0, h = 0;
  gl.backend->ReadScreen(pixels, w, h);
  const std::string path = (std::filesystem::temp_directory_path() / "render_gl_test_shot.png").string();
  ASSERT_TRUE(engine::WritePng(path, w, h, pixels));
  const auto image = engine::LoadPng(path);
  // Removed before the assertions, so that a failed load leaves no file behind.
  std::remove(path.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, kWidth);
  EXPECT_EQ(image->height, kHeight);
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{kWidth / 2, kHeight / 2}, std::pair{kWidth - 2, kHeight - 3}}) {
    // PNG is lossless, so the pixels must match exactly, at the same x and y as in the screen
    // read.
    EXPECT_EQ(image->GetPixel(x, y), pixels[static_cast<size_t>(y * w + x)]) << x << "," << y;
  }
}

TEST_F(GlRenderTest, ACameraDrawsIntoItsRenderTextureWhichAMaterialShows) {
  // The preview camera films a red box on its own layer into a texture; the main camera sees only
  // a box showing that texture, unlit.
  const int previewLayer = 8;
  MakeBox({0.0f, 0.0f, 6.0f}, 2.0f, {0.9f, 0.2f, 0.1f, 1.0f}).gameObject().SetLayer(previewLayer);
  auto* previewObject = engine::GameObject::Create("Preview camera");
  auto* preview = previewObject->AddComponent<engine::Camera>();
  preview->SetClearFlags(engine::CameraClearFlags::SolidColor);
  preview->SetBackgroundColor(Color::black);
  // The preview camera sees only layer 8. This also keeps the screen box out of its view, so the
  // texture isn't sampled while it is being drawn into.
  preview->SetCullingMask(1u << previewLayer);
  auto target = std::make_shared<engine::RenderTexture>();
  target->width = 32;
  target->height = 32;
  preview->SetTargetTexture(target);
  // The main camera leaves out layer 8, so any red it shows can only come through the texture.
  camera->SetCullingMask(engine::LayerMask::All & ~(1u << previewLayer));

  auto* screen = engine::GameObject::Create("Screen");
  screen->transform().SetPosition({0.0f, 0.0f, 3.0f});
  screen->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::BoxMesh({4.0f, 4.0f, 0.1f}));
  // Unlit, so that the sun doesn't alter the colours taken from the texture.
  auto shows = std::make_shared<engine::Material>("Unlit");
  shows->SetMainTexture(target);
  screen->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shows);

  // There is only one Render, so the preview has to be drawn before the main camera uses its
  // texture.
  gl.pipeline->Render();
  EXPECT_EQ(gl.pipeline->lastFrameStats().cameras, 2);
  const Color32 centre = Pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, centre.g + 40) << "the preview's red box in the middle";
  // 40 rows from the centre the view is still on the screen box, but past the red one in the
  // preview. Bare sky here would add up to about 485, far over the limit of 30.
  const Color32 edge = Pixel(kWidth / 2, kHeight / 2 + 40);
  EXPECT_LT(edge.r + edge.g + edge.b, 30) << int(edge.r) << "," << int(edge.g) << "," << int(edge.b) << " the preview's black background around it";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
