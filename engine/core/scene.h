#pragma once
// Scenes: named groups of root objects. Loading by name runs a registered builder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  // The live root objects, in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class Engine;
  friend class SceneManager;
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  std::string name_;
  int handle_;
  bool loaded_ = true;
};

// A scene load in flight: done on a later frame, never inside the call that asked for it.
struct SceneLoadOperation {
  std::string sceneName;
  LoadSceneMode mode = LoadSceneMode::Single;
  bool isDone = false;
  bool succeeded = false;
  Scene* scene = nullptr;
  std::function<void(SceneLoadOperation&)> completed;
};

// A scene unload in flight: the scene's objects go at the start of a later frame.
struct SceneUnloadOperation {
  Scene* scene = nullptr;
  bool isDone = false;
};

}  // namespace engine
