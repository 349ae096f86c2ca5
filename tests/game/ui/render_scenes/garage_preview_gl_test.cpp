// The garage's car preview drawn by the GL backend (SDL's offscreen driver) into the raw image's
// render texture, behind a race camera that must not see it. Skipped where no GLES 3.0 context can
// be made. Checks coarse pixel statistics; the shot is written to garage_preview.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_settings.h"
#include "engine/resources/template.h"
#include "engine/ui/raw_image.h"
#include "framework/utils/object_extensions.h"
#include "game/data/catalogues/car_cosmetics.h"
#include "game/data/parameters/constants.h"
#include "game/flow/cars/car_templates.h"
#include "game/ui/render_scenes/preview_car.h"
#include "game/ui/render_scenes/single_object_render_scene.h"
#include "game/ui/render_scenes/ui_render_scene_image.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/game/ui/render_scenes/render_scenes_fixture.h"
#include "tests/support/gl/offscreen_gl.h"

namespace {

using engine::Color32;

// Sum of the three channel distances, from 0 to 765, alpha left out. (200, 30, 20) against (40,
// 40, 40) gives 160 + 10 + 20 = 190, well over the 40 used below as the mark of another colour.
int Difference(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class GaragePreviewGlTest : public test::RenderScenesTest {
 protected:
  void SetUp() override {
    std::string reason;
    // Skipping here keeps the test body from running, but GoogleTest still calls TearDown(), so
    // Shutdown() and Close() also run after an Open() that failed.
    if (!gl.Open(270, 480, reason)) GTEST_SKIP() << "No offscreen GLES 3.0 here: " << reason;
    engine::RenderSettings::Reset();
  }
  void TearDown() override {
    // The engine goes down before the window closes, so that GL resources its objects hold can be
    // released while the context still exists.
    engine.Shutdown();
    gl.Close();
    engine::RenderSettings::Reset();
  }

  test::AssetFolder assets;
  test::OffscreenGl gl;
};

TEST_F(GaragePreviewGlTest, TheCarFillsThePreviewTextureAndStaysOutOfTheRaceCamera) {
  // The race camera films everything but the preview layers, as the main scene sets it up.
  auto* race = engine::GameObject::Create("RaceCamera")->AddComponent<engine::Camera>();
  race->SetCullingMask(engine::LayerMask::All & ~engine::LayerMask::GetMask({"PitstopRender", "GarageRender"}));
  race->SetClearFlags(engine::CameraClearFlags::SolidColor);
  // The last check counts lit pixels, so the race camera's own background must add none.
  race->SetBackgroundColor(engine::Color::black);

  engine::GameObject* ui = engine::GameObject::Create("CarPreview");
  // Kept inactive while the components are added and joined, so that they first become active with
  // the scene id, the image and the loader already set.
  ui->SetActive(false);
  auto* image = ui->AddComponent<engine::RawImage>();
  auto* loader = ui->AddComponent<game::RenderSceneLoader>();
  loader->Scene = {game::kGaragePreviewScene, 1};
  auto* preview = ui->AddComponent<game::UIRenderSceneImage>();
  preview->img = image;
  preview->sceneLoader = loader;
  ui->SetActive(true);
  Frames(2);
  auto* scene = dynamic_cast<game::SingleObjectRenderScene*>(loader->CurrentRenderScene());
  ASSERT_NE(scene, nullptr);
  scene->EnableRender();

  game::CarTier tier;
  tier.carAssetName = "Comet_T1";
  tier.BaseMaterialIndices = {0};
  game::CarVisualConfigurator* configurator = game::SpawnPreviewCar(*scene);
  ASSERT_NE(configurator, nullptr);
  configurator->SetCar(tier);
  game::CarTire tire;
  tire.tirePrefab = "CarTires/Tire_01";
  configurator->ApplyTire(tire);
  game::CarSkin skin;
  skin.bodyMaterial = {0.85f, 0.1f, 0.08f, 1.0f};
  configurator->ApplySkin(skin);
  // Comes after the body and the tyre are on, since the layer is given to the objects that exist
  // at this moment.
  framework::SetLayerForAllInChildAndParent(configurator->gameObject(), game::Constants::GarageSceneLayer());
  Frames(2);
  gl.pipeline->Render();

  std::vector<Color32> pixels;
  int width = 0, height = 0;
  gl.backend->ReadTexture(preview->RendTexture, pixels, width, height);
  ASSERT_EQ(width, 512);
  ASSERT_EQ(height, 512);
  engine::WritePng((std::filesystem::current_path() / "garage_preview.png").string(), width, height, pixels);

  // The rows come bottom first, so the last row is the top one: index 511 * 512 = 261632. This
  // pixel stands for the bare background the others are measured against.
  const Color32 corner = pixels[static_cast<size_t>(height - 1) * static_cast<size_t>(width)];  // top left
  int differing = 0, red = 0;
  for (const Color32& p : pixels) {
    if (Difference(p, corner) > 40) ++differing;
    // Red must be more than twice green and twice blue, not just bright: the skin's colour is
    // about (217, 26, 20) in bytes before lighting, and 217 > 52, while white or grey can't pass.
    if (p.r > 120 && p.r > p.g * 2 && p.r > p.b * 2) ++red;
  }
  const double share = static_cast<double>(differing) / static_cast<double>(pixels.size());
  // 0.15 of 512 * 512 = 262144 pixels is about 39322; the red check below needs more than 262144 /
  // 50 = 5242.
  EXPECT_GT(share, 0.15) << "the car and its floor fill the preview";
  EXPECT_GT(red, static_cast<int>(pixels.size() / 50)) << "the red paint shows";
  // The middle of the texture is car.
  const Color32 middle = pixels[static_cast<size_t>(height / 2) * static_cast<size_t>(width) + static_cast<size_t>(width / 2)];
  EXPECT_GT(Difference(middle, corner), 40);

  // The race camera's picture holds none of it.
  std::vector<Color32> screen;
  gl.backend->ReadScreen(screen, width, height);
  int lit = 0;
  for (const Color32& p : screen)
    if (p.r + p.g + p.b > 30) ++lit;
  EXPECT_EQ(lit, 0);
}

}  // namespace
