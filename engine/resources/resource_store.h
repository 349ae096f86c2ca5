#pragma once
// The resource store: assets by resource path ("Parameters/GlobalGameParameters",
// "LevelPrefabs/Level01", "OpponentCars/") under the asset roots.
//  - Text assets: <path>.txt (or .json, .csv), read on each call.
//  - Data assets: <path>.json holding a record (see engine/serialize); loaded once and pinned for
//    the run, so the same path gives the same instance, which callers may edit in place.
//  - Shared assets (templates, later textures and sounds): reference-counted. The store keeps each
//    loaded asset until UnloadUnusedAssets finds that only the store still holds it.
// A missing resource, or one of another kind, gives null; the caller logs. Refused paths are
// logged here. Exactly one store is current at a time, like the Engine.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/asset_roots.h"
#include "engine/resources/resource_path.h"
#include "engine/resources/resource_request.h"
#include "engine/serialize/record.h"

namespace engine {

class ResourceStore {
 public:
  explicit ResourceStore(AssetRoots roots = AssetRoots::Find());
  ~ResourceStore();
  ResourceStore(const ResourceStore&) = delete;
  ResourceStore& operator=(const ResourceStore&) = delete;

  // The current store; throws when there is none.
  static ResourceStore& Current();
  static bool Exists();

  const AssetRoots& roots() const { return roots_; }

  // The file of `path` with the first extension that exists, the generated root first; empty when
  // there is none or the path is refused.
  std::filesystem::path Locate(std::string_view path, std::initializer_list<std::string_view> extensions) const;
  // Resource paths of the files directly in `folder` ("OpponentCars/") with that extension, sorted.
  std::vector<std::string> ListFolder(std::string_view folder, std::string_view extension) const;
  // Files are outside input: each read has a size limit for its kind, so that a file that never
  // ends or is far too large cannot fill memory. Sounds are the largest assets we ship.
  static constexpr size_t kMaxFileBytes = 64u << 20;
  // Text and data assets (parameters, catalogues, level configs).
  static constexpr size_t kMaxTextBytes = 8u << 20;

  // The whole file, or nothing when it cannot be read, is not a plain file (a pipe, a device) or
  // holds more than `maxBytes` (logged).
  static std::optional<std::string> ReadFile(const std::filesystem::path& file, size_t maxBytes = kMaxFileBytes);

  std::optional<std::string> LoadText(std::string_view path, size_t maxBytes = kMaxTextBytes) const;

  template <class T>
  T* LoadData(std::string_view path);
  template <class T>
  std::vector<T*> LoadAllData(std::string_view folder);

  // T provides `static std::shared_ptr<const T> LoadResource(ResourceStore&, const std::string& path)`
  // and `static std::vector<std::string> ListResources(const ResourceStore&, std::string_view folder)`.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path);
  template <class T>
  std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder);
  // Completed at the start (input phase) of a later frame of the current Engine.
  template <class T>
  std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path);

  // Frees the shared assets nothing outside the store holds. Returns at once.
  void UnloadUnusedAssets();

 private:
  struct Pinned {
    std::type_index type;
    std::shared_ptr<void> object;
  };
  struct Queue {
    std::vector<std::shared_ptr<ResourceRequestBase>> pending;
  };
  void Enqueue(std::shared_ptr<ResourceRequestBase> request);
  static void CompleteDue(ResourceStore& store, Queue& queue);

  AssetRoots roots_;
  std::unordered_map<std::string, Pinned> data_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> shared_;
  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
  Engine* hookedEngine_ = nullptr;
  Engine::HookToken hook_ = 0;
  ResourceStore* previous_ = nullptr;
};

template <class T>
T* ResourceStore::LoadData(std::string_view path) {
  if (!CheckResourcePath(path)) return nullptr;
  const std::string key(path);
  if (auto it = data_.find(key); it != data_.end())
    return it->second.type == typeid(T) ? static_cast<T*>(it->second.object.get()) : nullptr;
  const std::filesystem::path file = Locate(path, {".json"});
  if (file.empty()) return nullptr;
  const std::optional<std::string> text = ReadFile(file, kMaxTextBytes);
  if (!text) return nullptr;
  auto record = std::make_shared<T>();
  if (const JsonReadResult result = FromJson(*text, *record, path); !result) {
    Log::Error(Format("Data asset {0} could not be read: {1}", key, result.error));
    return nullptr;
  }
  T* raw = record.get();
  data_.emplace(key, Pinned{typeid(T), std::move(record)});
  return raw;
}

template <class T>
std::vector<T*> ResourceStore::LoadAllData(std::string_view folder) {
  std::vector<T*> out;
  for (const std::string& path : ListFolder(folder, ".json"))
    if (T* data = LoadData<T>(path)) out.push_back(data);
  return out;
}

template <class T>
std::shared_ptr<const T> ResourceStore::Load(std::string_view path) {
  if (!CheckResourcePath(path)) return nullptr;
  auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
  if (auto it = shared_.find(key); it != shared_.end()) return std::static_pointer_cast<const T>(it->second);
  std::shared_ptr<const T> asset = T::LoadResource(*this, key.second);
  if (asset) shared_.emplace(std::move(key), asset);
  return asset;
}

template <class T>
std::vector<std::shared_ptr<const T>> ResourceStore::LoadAll(std::string_view folder) {
  std::vector<std::shared_ptr<const T>> out;
  if (!CheckResourcePath(folder)) return out;
  for (const std::string& path : T::ListResources(*this, folder))
    if (auto asset = Load<T>(path)) out.push_back(std::move(asset));
  return out;
}

template <class T>
std::shared_ptr<ResourceRequest<T>> ResourceStore::LoadAsync(std::string_view path) {
  auto request = std::make_shared<ResourceRequest<T>>(std::string(path));
  Enqueue(request);
  return request;
}

template <class T>
void ResourceRequest<T>::Complete(ResourceStore& store) {
  asset_ = store.Load<T>(path());
  completed.Invoke(*this);
}

}  // namespace engine
