#pragma once
// The garage window from its template in the game's UI root, over the shipped catalogues, with a
// profile saved in a settings file of a throw-away data folder and the game's car templates, so
// the preview scene is the game's own and spawns real cars and leaving dresses the real player car. The framework statics (the
// tuning records among them) start afresh with each case.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/serialize/record.h"
#include "engine/storage/key_value_store.h"
#include "game/data/the.h"
#include "game/flow/car_look/car_look_components.h"
#include "game/flow/car_look/car_look_parts.h"
#include "game/flow/cars/car_templates.h"
#include "game/ui/garage/garage_item.h"
#include "game/ui/garage/garage_pages.h"
#include "game/ui/garage/garage_screen_ui.h"
#include "game/ui/render_scenes/preview_scenes.h"
#include "game/ui/render_scenes/single_object_render_scene.h"
#include "tests/game/ui/window_screenshot_fixture.h"

namespace test {

class GarageTest : public WindowScreenshotTest {
 protected:
  void SetUp() override {
    WindowScreenshotTest::SetUp();
    SetScreen(1080, 1920);
    std::string pattern = (std::filesystem::temp_directory_path() / "garage-data-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    dataFolder_ = pattern;
    OpenStore();
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    game::RegisterCarLookComponents();
    game::RegisterCarLookParts();
    game::RegisterCarTemplates();
    game::RegisterRenderScenes();
    SetCanUnlockInGarage(false);  // the shipped tuning lists everything; cases choose
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& line : log.lines()) std::printf("log: %s\n", line.text.c_str());
    WindowScreenshotTest::TearDown();
    game::PlayerProfile::Set(nullptr);
    engine::KeyValueStore::SetShared(nullptr);
    std::filesystem::remove_all(dataFolder_);
  }

  void OpenStore() {
    engine::KeyValueStore::SetShared(engine::KeyValueStore::Open(dataFolder_ / engine::KeyValueStore::kFileName));
  }
  // The profile as the next start of the game reads it.
  game::PlayerProfile Saved() {
    game::PlayerProfile saved;
    const std::string text = engine::KeyValueStore::Shared().GetString(game::PlayerProfile::kSaveKey);
    if (!text.empty()) engine::FromJson(text, saved);
    return saved;
  }

  game::PlayerProfile& profile() { return *game::The::PlayerProfile(); }
  static void SetCanUnlockInGarage(bool on) { game::The::RewardsAndProgressionParameters().CanUnlockInGarage = on; }

  // The garage in the UI root, not shown yet.
  game::GarageScreenUI& BuildGarage() {
    static constexpr std::string_view kTemplates[] = {"UI/Windows/GarageScreenUI"};
    BuildUi(kTemplates);
    garage_ = ui().GetWindow<game::GarageScreenUI>();
    EXPECT_NE(nullptr, garage_);
    return *garage_;
  }
  // Built, made the current screen and settled: the preview scene loaded and the pages built.
  game::GarageScreenUI& OpenGarage() {
    if (garage_ == nullptr) BuildGarage();
    ui().ChangeScreenUITo(garage_, nullptr, false);
    Settle();
    EXPECT_FALSE(log.Contains("UI/Windows/GarageScreenUI:")) << "the window template reads clean";
    EXPECT_FALSE(log.Contains("UI/Garage/GarageItem:")) << "the cell template reads clean";
    return *garage_;
  }

  game::GaragePage& Page(int index) { return *garage_->Page(index); }
  game::GarageItem* Cell(int page, int id) { return Page(page).Grid()->FindItem(id); }
  // A tap on the cell, as its button reports it.
  void Press(int page, int id) {
    game::GarageItem* cell = Cell(page, id);
    ASSERT_NE(nullptr, cell) << "no cell " << id << " on page " << page;
    cell->OnClick();
    Frame();
  }
  std::vector<int> CellIds(int page) {
    std::vector<int> ids;
    for (const auto& cell : Page(page).Grid()->SpawnedItems())
      if (cell) ids.push_back(cell->ItemId());
    return ids;
  }
  game::GarageCarPreview& Preview() { return *garage_->CarPreview(); }
  // The window's first loader: the car preview's (the second is the thumbnails').
  game::RenderSceneLoader& SceneLoader() { return *garage_->GetComponent<game::RenderSceneLoader>(); }
  // The loaded preview scene.
  game::SingleObjectRenderScene& Scene() {
    auto* scene = dynamic_cast<game::SingleObjectRenderScene*>(SceneLoader().CurrentRenderScene());
    if (scene == nullptr) throw std::runtime_error("the garage's preview scene is not loaded");
    return *scene;
  }
  static int LoadedCopies(const std::string& sceneName) {
    int count = 0;
    for (const auto& scene : engine::Engine::Current().scenes())
      if (scene->isLoaded() && scene->name() == sceneName) ++count;
    return count;
  }
  // Long enough for the 1 s scroll to a new item and its completion.
  void PastAutoScroll() { Frames(90); }

  game::GarageScreenUI* garage_ = nullptr;

 private:
  std::filesystem::path dataFolder_;
};

}  // namespace test
