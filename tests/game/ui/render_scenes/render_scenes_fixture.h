/*
 * Registers one scene builder with the engine, makes loaders that point at it and reads back which
 * copies were built and loaded. The static instances are reset before the registration and again
 * on destruction, so what a test leaves in them does not reach the next one. The builder's run
 * count and the number of loaded copies are separate measures: a copy that is unloaded leaves the
 * second but stays in the first.
 */
#pragma once
// An engine with the preview scene types registered and a test scene "Preview" (file
// "Scenes/Preview.scene") of three roots: "First" (plain), "Second" (holds the RenderScene, with
// a camera) and "Third" (plain), each at y = 1.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "framework/utils/static_instances.h"
#include "game/ui/render_scenes/preview_scenes.h"
#include "game/ui/render_scenes/render_scene_loader.h"
#include "tests/support/engine_fixture.h"

namespace test {

inline constexpr const char* kPreviewScene = "Scenes/Preview.scene";

class RenderScenesTest : public EngineTest {
 protected:
  RenderScenesTest() {
    framework::StaticInstances::ResetForTests();
    game::RegisterRenderScenes();
    engine.RegisterSceneBuilder("Preview", [this](engine::Scene&) {
      ++builds;
      for (const char* name : {"First", "Second", "Third"}) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->transform().SetPosition({0.0f, 1.0f, 0.0f});
        if (std::string(name) == "Second") {
          engine::GameObject* holder = engine::GameObject::Create("Holder", &root->transform());
          holder->AddComponent<engine::Camera>()->SetEnabled(false);
          holder->AddComponent<game::RenderScene>();
        }
      }
    });
  }
  ~RenderScenesTest() override { framework::StaticInstances::ResetForTests(); }

  game::RenderSceneLoader& Loader(const std::string& path = kPreviewScene, int seed = 0) {
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<game::RenderSceneLoader>();
    loader->Scene = {path, seed};
    return *loader;
  }
  int LoadedCopies(const std::string& name = "Preview") const {
    int count = 0;
    for (const auto& scene : engine::Engine::Current().scenes())
      if (scene->isLoaded() && scene->name() == name) ++count;
    return count;
  }
  // Looks only in the scene the script itself belongs to, so with two copies loaded each script
  // reads its own roots. A missing root gives -1, which cannot be mistaken for the built height of
  // 1.
  static float RootHeight(const game::RenderScene& script, const char* root) {
    for (engine::GameObject* object : script.gameObject().scene()->GetRootGameObjects())
      if (object->name() == root) return object->transform().position().y;
    return -1.0f;
  }

  int builds = 0;
};

}  // namespace test
