/*
 * Tracks loads from request to cache. A wrapper stays in the in-flight map until its asset
 * arrives; then the waiting callers run, the loader's own late callback moves the entry to the
 * cache, and the queued actions run if nothing else is loading. Cancelling marks a wrapper and
 * drops it from the map, while the store's request still holds it and finds the mark on arrival.
 */
#include "framework/resources/resources_loader.h"

namespace framework {

void ResourcesLoader::ResourceRequestWrapper::OnRequestDone(std::shared_ptr<const void> asset,
                                                           const Callback<void()>& release) {
  // Both lists are emptied before anything is called, so a callback that adds to Completed fills a
  // fresh list and does not change the one being walked.
  const CallbackList<std::shared_ptr<const void>> completed = std::move(Completed);
  const CallbackList<const std::string&, std::shared_ptr<const void>> lateCompleted = std::move(LateCompleted);
  Completed.Clear();
  LateCompleted.Clear();
  if (notNeededAnymore) {
    // Both references, this one and the request's, must go before the unload, or the asset would
    // still count as used.
    asset.reset();
    release();
    if (engine::ResourceStore::Exists()) engine::ResourceStore::Current().UnloadUnusedAssets();
    return;
  }
  completed.Invoke(asset);
  lateCompleted.Invoke(resourcePath, asset);
  // A caller that asked for this path again from inside its completion joined this request (the
  // path was still in flight); the asset is cached now, so later asks are answered at once.
  while (!Completed.empty()) {
    const CallbackList<std::shared_ptr<const void>> again = std::move(Completed);
    Completed.Clear();
    again.Invoke(asset);
  }
}

ResourcesLoader::~ResourcesLoader() { ClearAllLoadProcesses(); }

std::shared_ptr<ResourcesLoader::ResourceRequestWrapper> ResourcesLoader::StartWrapper(const Key& key) {
  auto wrapper = std::make_shared<ResourceRequestWrapper>(key.second);
  const std::type_index type = key.first;
  // Capturing the bare loader pointer relies on the destructor marking the wrappers still in
  // flight, so a late arrival does not call into a destroyed loader.
  wrapper->LateCompleted.Add([this, type](const std::string& path, std::shared_ptr<const void> asset) {
    OnResourceLoaded(type, path, std::move(asset));
  });
  currentlyLoadingResources.emplace(key, wrapper);
  return wrapper;
}

void ResourcesLoader::OnResourceLoaded(std::type_index type, const std::string& resourcePath,
                                       std::shared_ptr<const void> loadedResource) {
  const Key key{type, resourcePath};
  currentlyLoadingResources.erase(key);
  loadedResources[key] = std::move(loadedResource);
  // With two loads in flight, the first arrival stops here and the second runs the queued actions.
  if (!currentlyLoadingResources.empty()) return;
  // Copied and cleared first, so an action that starts a load and queues another action adds it
  // for the next round.
  const CallbackList<> pending = actionWhenAllResourcesLoaded;
  actionWhenAllResourcesLoaded.Clear();
  pending.Invoke();
}

void ResourcesLoader::ClearLoadProcess(std::string_view resourcePath) {
  // The whole map is scanned because keys sort by type first, and one path may be loading as
  // several types.
  for (auto it = currentlyLoadingResources.begin(); it != currentlyLoadingResources.end();) {
    if (it->first.second == resourcePath) {
      it->second->notNeededAnymore = true;
      it = currentlyLoadingResources.erase(it);
    } else {
      ++it;
    }
  }
}

void ResourcesLoader::ClearAllLoadProcesses() {
  // Marking comes before clearing, since the map is the loader's only way to reach these wrappers.
  for (auto& [key, wrapper] : currentlyLoadingResources) wrapper->notNeededAnymore = true;
  currentlyLoadingResources.clear();
}

void ResourcesLoader::UnloadAll() {
  ClearAllLoadProcesses();
  loadedResources.clear();
  if (engine::ResourceStore::Exists()) engine::ResourceStore::Current().UnloadUnusedAssets();
}

void ResourcesLoader::CallActionThenAllResourcesLoaded(Action actionOnLoaded) {
  if (!currentlyLoadingResources.empty()) {
    actionWhenAllResourcesLoaded.Add(std::move(actionOnLoaded));
    return;
  }
  if (actionOnLoaded) actionOnLoaded();
}

}  // namespace framework
