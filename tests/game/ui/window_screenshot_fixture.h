#pragma once
// The game's UI root on an offscreen GL screen of a chosen size, for screenshot tests of windows.
//
//   class StartScreenShot : public test::WindowScreenshotTest {};
//   TEST_F(StartScreenShot, Portrait) {
//     if (!OpenScreen(540, 960)) return;          // skipped where there is no GLES 3.0
//     BuildUi();                                  // every window of the game, as in the main scene
//     ui().ChangeScreenUITo(ui().GetWindow("StartScreenUI"), record, false);
//     Settle();                                   // the show animation ends
//     Shoot("start_screen");                      // start_screen_540x960.png in the test's build folder
//     EXPECT_TRUE(InsideSafeArea(Rect("StartScreenUI/PlayButton")));
//     EXPECT_GT(At(CentreOf(...)).g, 150);
//   }
//
// Tall screens (height over width above 2) get a notch: the safe area loses 4 % at the top and
// 2 % at the bottom, so a test sees whether a window keeps clear of it. Screen points are in
// pixels from the bottom left, as the UI's world corners are. The update layers are made; a
// window that reads the profile, the settings or the game data needs its test to load them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/rect.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_pipeline.h"
#include "engine/resources/asset_roots.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/font_library.h"
#include "game/ui/main/main_ui.h"
#include "game/ui/render_scenes/preview_scenes.h"
#include "game/ui/windows/ui_controller.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/framework/framework_test.h"

namespace test {

class WindowScreenshotTest : public UiTest {
 protected:
  void SetUp() override { engine::FontLibrary::Reset(); }
  void TearDown() override {
    engine.Shutdown();
    pipeline_.reset();
    backend_.reset();
    window_.reset();
    engine::FontLibrary::Reset();
  }

  // False (and the test skipped) where the offscreen driver has no GLES 3.0.
  bool OpenScreen(int width, int height) {
    width_ = width;
    height_ = height;
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      window_ = std::make_unique<engine::GlWindow>(engine::GlWindowSettings{"windows", width, height, false, false});
      backend_ = std::make_unique<engine::GlRenderBackend>(*window_);
    } catch (const engine::GlWindowError& e) {
      [&] { GTEST_SKIP() << "No offscreen GLES 3.0 here: " << e.what(); }();
      return false;
    }
    pipeline_ = std::make_unique<engine::RenderPipeline>(*backend_);
    SetScreen(width, height);
    input.Add(Now(), engine::InputEvent::SafeArea(SafeArea()));
    Frame();
    return true;
  }

  // The main scene's UI with every window of the game, or with the given templates.
  game::UIController& BuildUi(std::span<const std::string_view> windowTemplates = game::MainUiWindowTemplates()) {
    game::RegisterMainUiComponents();
    game::RegisterRenderScenes();  // the windows' preview scenes
    root_ = game::BuildMainUi(windowTemplates);
    Frame();
    return ui();
  }
  game::UIController& ui() { return *game::UIController::Current(); }
  engine::GameObject& root() { return *root_; }

  // Long enough for any window's show or hide clip.
  void Settle(int frames = 40) { Frames(frames); }

  // Renders a frame, keeps its pixels and writes <name>_<w>x<h>.png into the test's build folder.
  void Shoot(const std::string& name) {
    Frame();
    pipeline_->Render();
    int w = 0, h = 0;
    backend_->ReadScreen(pixels_, w, h);
    const std::string file = name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    ASSERT_TRUE(engine::WritePng(file, w, h, pixels_)) << file;
    std::printf("%s: %d UI draw calls\n", file.c_str(), pipeline_->lastFrameStats().uiDrawCalls);
  }

  // The rectangle at a path under the UI root ("Windows/StartScreenUI/PlayButton"); fails when missing.
  engine::RectTransform& Rect(const std::string& path) {
    engine::Transform* found = root_->transform().Find(path);
    if (found == nullptr) throw std::runtime_error("no UI object at " + path);
    return *found->gameObject().GetComponent<engine::RectTransform>();
  }
  static engine::Rect ScreenRect(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  }
  static engine::Vector2 CentreOf(const engine::RectTransform& rect) { return ScreenRect(rect).center(); }
  engine::Rect SafeArea() const {
    if (height_ <= 2 * width_) return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    const float top = 0.04f * static_cast<float>(height_), bottom = 0.02f * static_cast<float>(height_);
    return {0.0f, bottom, static_cast<float>(width_), static_cast<float>(height_) - top - bottom};
  }
  bool InsideSafeArea(const engine::RectTransform& rect) const {
    const engine::Rect r = ScreenRect(rect), safe = SafeArea();
    constexpr float kSlack = 0.5f;  // rounding of the layout
    return r.xMin() >= safe.xMin() - kSlack && r.yMin() >= safe.yMin() - kSlack && r.xMax() <= safe.xMax() + kSlack &&
           r.yMax() <= safe.yMax() + kSlack;
  }
  // A pixel of the last shot; a point off the screen reads as transparent black.
  engine::Color32 At(engine::Vector2 point) const {
    const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return {0, 0, 0, 0};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }

  // The share of the last shot's pixels inside `area` that differ from the area's bottom-left
  // pixel by more than `threshold` (summed over r, g and b): near 0 for an empty picture.
  double ShareUnlikeCorner(const engine::Rect& area, int threshold = 40) const {
    const engine::Color32 corner = At({area.xMin() + 2.0f, area.yMin() + 2.0f});
    int differing = 0, total = 0;
    for (float y = area.yMin(); y < area.yMax(); y += 2.0f) {
      for (float x = area.xMin(); x < area.xMax(); x += 2.0f) {
        const engine::Color32 p = At({x, y});
        ++total;
        if (std::abs(p.r - corner.r) + std::abs(p.g - corner.g) + std::abs(p.b - corner.b) > threshold) ++differing;
      }
    }
    return total > 0 ? static_cast<double>(differing) / total : 0.0;
  }

  FrameworkLayers layers;  // windows play their animations on the update layers
  engine::ResourceStore store{engine::AssetRoots::Find()};

 private:
  int width_ = 0, height_ = 0;
  std::unique_ptr<engine::GlWindow> window_;
  std::unique_ptr<engine::GlRenderBackend> backend_;
  std::unique_ptr<engine::RenderPipeline> pipeline_;
  engine::GameObject* root_ = nullptr;
  std::vector<engine::Color32> pixels_;
};

}  // namespace test
