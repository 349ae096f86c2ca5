#pragma once
// Process-wide asynchronous loads by resource path: one request per path in flight, however many
// callers wait on it, and a cache of what has arrived (a missing asset is cached as null too) until
// UnloadAll. Completions come from the resource store on the main thread.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/resources/resource_store.h"
#include "framework/pools/singletone.h"
#include "framework/utils/callback_list.h"

namespace framework {

class ResourcesLoader : public Singletone<ResourcesLoader> {
 public:
  template <class T>
  using OnComplete = Callback<void(std::shared_ptr<const T>)>;
  using Action = Callback<void()>;

  // One path's load in flight. Forgotten (not needed any more), it calls nobody on arrival and lets
  // go of its own reference to the asset; the store frees it once nothing else holds it.
  class ResourceRequestWrapper {
   public:
    explicit ResourceRequestWrapper(std::string resourcePath) : resourcePath(std::move(resourcePath)) {}

    CallbackList<std::shared_ptr<const void>> Completed;
    CallbackList<const std::string&, std::shared_ptr<const void>> LateCompleted;
    bool notNeededAnymore = false;
    std::string resourcePath;

    // Step 1-3 of an arrival; `release` drops the request's own reference to the asset.
    void OnRequestDone(std::shared_ptr<const void> asset, const Callback<void()>& release);
  };

  ~ResourcesLoader();

  // Cached: called back at once. In flight: waits on the same request. Otherwise issues the load.
  template <class T>
  void LoadResourceAsync(std::string_view path, OnComplete<T> onCompleteAction);
  // The callers of that load are never called; its asset is let go when it arrives.
  void ClearLoadProcess(std::string_view resourcePath);
  void ClearAllLoadProcesses();
  // Forgets every load and the cache, then frees what nothing else holds (not waited for).
  void UnloadAll();
  // At once when nothing is in flight, else right after the last load in flight has been cached.
  void CallActionThenAllResourcesLoaded(Action actionOnLoaded);
  int ActiveLoadProcessesCount() const { return static_cast<int>(currentlyLoadingResources.size()); }

 private:
  friend class Singletone<ResourcesLoader>;
  ResourcesLoader() = default;

  using Key = std::pair<std::type_index, std::string>;
  std::shared_ptr<ResourceRequestWrapper> StartWrapper(const Key& key);
  void OnResourceLoaded(std::type_index type, const std::string& resourcePath, std::shared_ptr<const void> loadedResource);

  std::map<Key, std::shared_ptr<const void>> loadedResources;
  std::map<Key, std::shared_ptr<ResourceRequestWrapper>> currentlyLoadingResources;
  CallbackList<> actionWhenAllResourcesLoaded;
};

template <class T>
void ResourcesLoader::LoadResourceAsync(std::string_view path, OnComplete<T> onCompleteAction) {
  const Key key{typeid(T), std::string(path)};
  auto typed = [onCompleteAction](std::shared_ptr<const void> asset) {
    if (onCompleteAction) onCompleteAction(std::static_pointer_cast<const T>(asset));
  };
  if (auto cached = loadedResources.find(key); cached != loadedResources.end()) {
    typed(cached->second);
    return;
  }
  if (auto loading = currentlyLoadingResources.find(key); loading != currentlyLoadingResources.end()) {
    loading->second->notNeededAnymore = false;
    loading->second->Completed.Add(typed);
    return;
  }
  std::shared_ptr<ResourceRequestWrapper> wrapper = StartWrapper(key);
  wrapper->Completed.Add(typed);
  auto request = engine::ResourceStore::Current().LoadAsync<T>(key.second);
  // The request keeps the wrapper until it arrives, even once the loader has forgotten it.
  request->completed.Subscribe([wrapper](engine::ResourceRequest<T>& done) {
    wrapper->OnRequestDone(done.asset(), [&done] { done.Release(); });
  });
}

}  // namespace framework
