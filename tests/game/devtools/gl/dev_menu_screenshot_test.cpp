// The developer menu drawn by ImGui's GL backend over a race on the shipped first level, 540 x 960.
// The PNG stays in the test's build folder as dev_menu_540x960.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/devui/sdl_gl/dev_ui_sdl_gl.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_pipeline.h"
#include "game/devtools/debug_menu_ui.h"
#include "tests/game/flow/level/race_flow_fixture.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class DevMenuScreenshotTest : public test::RaceFlowTest {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      window = std::make_unique<engine::GlWindow>(engine::GlWindowSettings{"dev menu", kWidth, kHeight, false, false});
      backend = std::make_unique<engine::GlRenderBackend>(*window);
    } catch (const engine::GlWindowError& e) {
      GTEST_SKIP() << "No offscreen GLES 3.0 here: " << e.what();
    }
    pipeline = std::make_unique<engine::RenderPipeline>(*backend);
    devUi = std::make_unique<engine::DevUiSdlGl>(window->sdlWindow(), 1.0f);
    input.Add(0.0, engine::InputEvent::ScreenSize(kWidth, kHeight));
  }
  void TearDown() override {
    test::RaceFlowTest::TearDown();
    devUi.reset();
    pipeline.reset();
    backend.reset();
    window.reset();
  }

  // The scene and the overlay, read back.
  void Shoot() {
    pipeline->Render();
    devUi->Render();
    backend->ReadScreen(pixels, width, height);
  }

  // The share of pixels of the middle of the screen that are the menu's dark grey.
  double DarkGreyShare() const {
    int grey = 0, total = 0;
    for (int y = height / 4; y < height * 3 / 4; ++y)
      for (int x = width / 4; x < width * 3 / 4; ++x) {
        const engine::Color32 c = pixels[static_cast<size_t>(y * width + x)];
        const int spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        grey += (c.r < 60 && spread < 12) ? 1 : 0;
        ++total;
      }
    return static_cast<double>(grey) / total;
  }

  std::unique_ptr<engine::GlWindow> window;
  std::unique_ptr<engine::GlRenderBackend> backend;
  std::unique_ptr<engine::RenderPipeline> pipeline;
  std::unique_ptr<engine::DevUiSdlGl> devUi;
  std::vector<engine::Color32> pixels;
  int width = 0;
  int height = 0;
};

TEST_F(DevMenuScreenshotTest, TheMainPageCoversTheRaceWhileOpen) {
  StartFlow(0);
  StartRace();
  auto* menu = engine::GameObject::Create("DebugMenu")->AddComponent<game::DebugMenuUI>();
  Frames(30, kFrame);
  Shoot();
  Shoot();
  const double closedShare = DarkGreyShare();

  menu->ToggleDebugMenu();
  Frame(kFrame);
  Shoot();  // a new window shows from its second frame
  Shoot();
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
  EXPECT_TRUE(engine::WritePng("dev_menu_540x960.png", width, height, pixels));
  EXPECT_GT(DarkGreyShare(), 0.4) << "the menu's panel over the race";
  EXPECT_LT(closedShare, 0.4) << "the race itself is not the panel's grey";
}

}  // namespace
