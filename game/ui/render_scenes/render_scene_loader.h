#pragma once
// Loads a preview scene next to the main scene and finds its RenderScene. Every loader of one
// SceneId shares one copy: the first puts a placeholder into SceneDict at once, so loaders that
// start in the same frame wait for that copy instead of loading a second one. Each copy is raised
// by seedOffsetFactor x seed, so the cameras of several copies film only their own content.
//
// A copy lives until an Unload of its SceneId or until the engine unloads it; the handles kept
// here are weak, so a loader whose copy has gone reads as not loaded.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "game/ui/render_scenes/render_scene.h"

namespace game {

class RenderSceneLoader : public engine::Component {
 public:
  struct SceneId {
    std::string scenePath;
    int seed = 0;

    // The file name without folder and extension: the name the scene is loaded by.
    std::string Path() const;
    int Seed() const { return seed; }
    void SetSeed(int value) { seed = value; }
    bool Equals(const SceneId& other) const { return *this == other; }
    size_t GetHashCode() const { return static_cast<size_t>(seed); }
    friend bool operator==(const SceneId& a, const SceneId& b) { return a.scenePath == b.scenePath && a.seed == b.seed; }

    template <class V>
    void visit(V& v) {
      v("scenePath", scenePath);
      v("seed", seed);
    }
  };
  struct SceneIdHash {
    size_t operator()(const SceneId& id) const { return id.GetHashCode(); }
  };
  // A loading copy has its placeholder: no scene yet and `loading` set.
  struct SceneEntry {
    engine::Ref<RenderScene> scene;
    bool loading = true;
  };
  using SceneDictionary = std::unordered_map<SceneId, SceneEntry, SceneIdHash>;
  // Shared by every loader for the whole run (cleared between test cases).
  static SceneDictionary& SceneDict();

  SceneId Scene;
  float seedOffsetFactor = 50.0f;

  bool IsLoading() const { return isLoading_; }
  bool IsUnloading() const { return isUnloading_; }
  // False again once the copy is gone, whoever unloaded it.
  bool IsLoaded() const { return isLoaded_ && CurrentRenderScene() != nullptr; }
  RenderScene* CurrentRenderScene() const { return currentRenderScene_.get(); }

  // `onFinish` runs when the scene is ready (or, when it cannot be loaded, with no scene), on a
  // later frame, before IsLoaded turns true.
  void Load(std::function<void()> onFinish = {});
  // `onFinish` runs at the end in every case; it runs at once when there is nothing to wait for.
  void Unload(std::function<void()> onFinish = {});

  // Raises the roots of a fresh copy by `offset` up to the first that holds a RenderScene, which is
  // returned; without one, any active RenderScene of the loaded objects.
  static RenderScene* FindSceneScript(const engine::Scene& scene, float offset);

  template <class V>
  void visit(V& v) {
    v("Scene", Scene);
    v("seedOffsetFactor", seedOffsetFactor);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Loading(std::function<void()> onFinish);
  engine::Routine Unloading(std::shared_ptr<engine::SceneUnloadOperation> operation, std::function<void()> onFinish);
  void OnSceneUnloaded(engine::Scene& scene);

  bool isLoading_ = false;
  bool isUnloading_ = false;
  bool isLoaded_ = false;
  engine::Ref<RenderScene> currentRenderScene_;
  std::shared_ptr<engine::SceneLoadOperation> pendingLoad_;  // while this loader loads the copy
  engine::Event<engine::Scene&>::Token unloadedToken_ = 0;
};

}  // namespace game
