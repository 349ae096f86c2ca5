#include "game/ui/render_scenes/render_scene_loader.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/transform.h"
#include "framework/utils/static_instances.h"

namespace game {

std::string RenderSceneLoader::SceneId::Path() const { return std::filesystem::path(scenePath).stem().string(); }

RenderSceneLoader::SceneDictionary& RenderSceneLoader::SceneDict() {
  static SceneDictionary dict;
  static bool registered = false;
  if (!registered) {
    registered = true;
    framework::StaticInstances::OnCreated([] {
      dict.clear();
      registered = false;
    });
  }
  return dict;
}

RenderScene* RenderSceneLoader::FindSceneScript(const engine::Scene& scene, float offset) {
  for (engine::GameObject* root : scene.GetRootGameObjects()) {
    engine::Transform& transform = root->transform();
    transform.SetPosition(transform.position() + engine::Vector3::up * offset);
    if (RenderScene* script = root->GetComponentInChildren<RenderScene>(true)) return script;
  }
  return engine::Engine::Current().FindObjectOfType<RenderScene>();
}

void RenderSceneLoader::Load(std::function<void()> onFinish) {
  isLoading_ = true;
  StartRoutine(Loading(std::move(onFinish)));
}

engine::Routine RenderSceneLoader::Loading(std::function<void()> onFinish) {
  SceneDictionary& dict = SceneDict();
  for (;;) {
    auto entry = dict.find(Scene);
    // A copy that went without a notice to anyone (no loader was listening) is loaded again.
    if (entry != dict.end() && !entry->second.loading && !entry->second.scene) {
      dict.erase(entry);
      entry = dict.end();
    }
    if (entry == dict.end()) {
      dict[Scene] = SceneEntry{};
      std::shared_ptr<engine::SceneLoadOperation> operation =
          engine::Engine::Current().LoadScene(Scene.Path(), engine::LoadSceneMode::Additive);
      pendingLoad_ = operation;
      // The wait holds a plain pointer: the routine's own handle keeps the operation alive, and no
      // owning handle goes into a temporary of the co_await (GCC 12 may destroy those twice).
      const engine::SceneLoadOperation* loading = operation.get();
      co_await engine::Wait::Until([loading] { return loading->isDone; });
      pendingLoad_.reset();
      RenderScene* script = nullptr;
      if (operation->succeeded && operation->scene != nullptr)
        script = FindSceneScript(*operation->scene, seedOffsetFactor * static_cast<float>(Scene.seed));
      if (script == nullptr)
        engine::Log::Error(engine::Format("[RenderSceneLoader] Preview scene '{0}' couldn't be loaded; nothing is shown.",
                                          Scene.scenePath));
      // Loaders waiting for this copy finish with it, or with none when it failed.
      dict[Scene] = SceneEntry{script, false};
      currentRenderScene_ = script;
      break;
    }
    co_await engine::Wait::Until([this, &dict] {
      auto waited = dict.find(Scene);
      return waited == dict.end() || !waited->second.loading;
    });
    entry = dict.find(Scene);
    if (entry == dict.end()) continue;  // its placeholder was removed: load the copy here
    currentRenderScene_ = entry->second.scene;
    break;
  }
  if (onFinish) onFinish();
  isLoaded_ = true;
  isLoading_ = false;
}

void RenderSceneLoader::Unload(std::function<void()> onFinish) {
  SceneDictionary& dict = SceneDict();
  std::shared_ptr<engine::SceneUnloadOperation> operation;
  if (auto entry = dict.find(Scene); entry != dict.end()) {
    engine::Scene* scene = entry->second.scene ? entry->second.scene->gameObject().scene() : nullptr;
    dict.erase(entry);
    if (scene != nullptr && scene->isLoaded()) operation = engine::Engine::Current().UnloadSceneAsync(*scene);
  }
  // An inactive loader cannot wait; the copy still goes at the start of the next frame.
  if (operation == nullptr || !isActiveAndEnabled()) {
    if (onFinish) onFinish();
    return;
  }
  isUnloading_ = true;
  StartRoutine(Unloading(std::move(operation), std::move(onFinish)));
}

engine::Routine RenderSceneLoader::Unloading(std::shared_ptr<engine::SceneUnloadOperation> operation,
                                             std::function<void()> onFinish) {
  const engine::SceneUnloadOperation* unloading = operation.get();  // as in Loading
  co_await engine::Wait::Until([unloading] { return unloading->isDone; });
  isUnloading_ = false;
  if (onFinish) onFinish();
}

void RenderSceneLoader::OnEnable() {
  engine::Ref<RenderSceneLoader> self(this);
  unloadedToken_ = engine::Engine::Current().sceneUnloaded.Subscribe([self](engine::Scene& scene) {
    if (RenderSceneLoader* loader = self.get()) loader->OnSceneUnloaded(scene);
  });
}

void RenderSceneLoader::OnDisable() {
  engine::Engine::Current().sceneUnloaded.Unsubscribe(unloadedToken_);
  unloadedToken_ = 0;
  // The routines end with the component. A load cut short gives up its placeholder, so loaders
  // waiting for it load the copy themselves, and drops the copy it asked for.
  if (pendingLoad_ != nullptr) {
    auto entry = SceneDict().find(Scene);
    if (entry != SceneDict().end() && entry->second.loading) SceneDict().erase(entry);
    pendingLoad_->completed = [](engine::SceneLoadOperation& operation) {
      if (operation.scene != nullptr) engine::Engine::Current().UnloadScene(*operation.scene);
    };
    pendingLoad_.reset();
  }
  isLoading_ = false;
  isUnloading_ = false;
}

void RenderSceneLoader::OnSceneUnloaded(engine::Scene& scene) {
  if (scene.name() != Scene.Path()) return;
  SceneDictionary& dict = SceneDict();
  auto entry = dict.find(Scene);
  if (entry == dict.end() || entry->second.loading) return;
  // Only this SceneId's own copy: another seed's copy of the same file stays listed.
  const RenderScene* script = entry->second.scene.get();
  if (script == nullptr || script->gameObject().scene() == &scene) dict.erase(entry);
}

}  // namespace game
