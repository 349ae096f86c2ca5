/*
 * Finds resource files under the generated and source roots, reads them, and completes
 * asynchronous requests from a frame hook. Lookups check the path's text first; Locate also checks
 * where the file really lies once links are resolved. Requests wait in a queue, stamped with the
 * frame they were made in, until the Input phase of a later frame. The newest store is the current
 * one, and each restores its predecessor when destroyed, so stores must be destroyed in reverse
 * order of creation.
 */
#include "engine/resources/resource_store.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/time.h"
#include "engine/storage/file_io.h"

namespace engine {
namespace {

ResourceStore* g_current = nullptr;

// True when `file`, with links and ".." resolved, is inside `root`.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
  if (error) return false;
  const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
  if (error) return false;
  // Compares whole path parts, not characters, so "/data/assets2" does not count as inside
  // "/data/assets".
  auto [baseEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  return baseEnd == base.end();
}

std::string_view WithoutTrailingSlash(std::string_view folder) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  return folder;
}

}  // namespace

ResourceStore::ResourceStore(AssetRoots roots) : roots_(std::move(roots)), previous_(g_current) { g_current = this; }

ResourceStore::~ResourceStore() {
  // The hook is removed only while the engine that holds it is still the current one; otherwise
  // hookedEngine_ may point to an engine that is gone.
  if (hookedEngine_ != nullptr && Engine::Exists() && &Engine::Current() == hookedEngine_)
    hookedEngine_->RemoveHook(hook_);
  g_current = previous_;
}

ResourceStore& ResourceStore::Current() {
  if (g_current == nullptr) throw std::logic_error("No ResourceStore exists.");
  return *g_current;
}

bool ResourceStore::Exists() { return g_current != nullptr; }

// Returns the first match, or an empty path. The root decides before the extension: a generated
// .csv wins over a source .txt.
std::filesystem::path ResourceStore::Locate(std::string_view path,
                                            std::initializer_list<std::string_view> extensions) const {
  if (!CheckResourcePath(path)) return {};
  std::error_code error;
  for (const std::filesystem::path* root : {&roots_.generated, &roots_.source}) {
    if (root->empty()) continue;
    for (std::string_view extension : extensions) {
      // The extension is appended, not replaced, so "car.v2" with ".json" looks for "car.v2.json".
      std::filesystem::path file = *root / (std::string(path) + std::string(extension));
      if (!std::filesystem::is_regular_file(file, error)) continue;
      if (!Inside(*root, file)) {
        Log::Error(Format("Refused resource path \"{0}\": it leaves the resource folder.", path));
        // Ends the whole search; the source root is not tried after a refused file.
        return {};
      }
      return file;
    }
  }
  return {};
}

std::vector<std::string> ResourceStore::ListFolder(std::string_view folder, std::string_view extension) const {
  // The set sorts the names and merges a file present in both roots into one.
  std::set<std::string> names;
  if (!CheckResourcePath(folder)) return {};
  const std::string_view base = WithoutTrailingSlash(folder);
  std::error_code error;
  for (const std::filesystem::path* root : {&roots_.generated, &roots_.source}) {
    if (root->empty()) continue;
    // With an error_code, a folder missing from one root gives an empty iteration instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(*root / std::string(base), error)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file(error) || !name.ends_with(extension) || name.size() == extension.size()) continue;
      // For folder "tracks/" and extension ".json", the file "oval.json" is listed as
      // "tracks/oval", a form Locate accepts.
      names.insert(std::string(base) + "/" + name.substr(0, name.size() - extension.size()));
    }
  }
  return {names.begin(), names.end()};
}

std::optional<std::string> ResourceStore::ReadFile(const std::filesystem::path& file, size_t maxBytes) {
  FileRead read = ReadFileLimited(file, maxBytes);
  if (read) return std::move(read.bytes);
  // A missing file gives nullopt silently; other failures are logged as well.
  if (read.status != FileRead::Status::Missing)
    Log::Error(Format("File {0} is not read: {1}.", file.string(), read.error));
  return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path, size_t maxBytes) const {
  const std::filesystem::path file = Locate(path, {".txt", ".json", ".csv"});
  if (file.empty()) return std::nullopt;
  return ReadFile(file, maxBytes);
}

void ResourceStore::UnloadUnusedAssets() {
  // A count of 1 means that only this table still holds the asset.
  std::erase_if(shared_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void ResourceStore::Enqueue(std::shared_ptr<ResourceRequestBase> request) {
  Engine& engine = Engine::Current();
  if (hookedEngine_ != &engine) {
    // The hook holds the queue weakly, so one left behind in an engine does nothing once the queue
    // is gone.
    std::weak_ptr<Queue> queue = queue_;
    hook_ = engine.AddHook(FramePhase::Input, [this, queue] {
      if (auto alive = queue.lock()) CompleteDue(*this, *alive);
    });
    hookedEngine_ = &engine;
  }
  request->issuedFrame_ = Time::frameCount();
  queue_->pending.push_back(std::move(request));
}

void ResourceStore::CompleteDue(ResourceStore& store, Queue& queue) {
  // Requests made during this frame (also by the callbacks below) wait for the next one.
  const int frame = Time::frameCount();
  // Requests are queued in frame order, so counting stops at the first one not yet due: frames 7,
  // 7, 8 at frame 8 give 2.
  size_t due = 0;
  while (due < queue.pending.size() && queue.pending[due]->issuedFrame_ < frame) ++due;
  if (due == 0) return;
  std::vector<std::shared_ptr<ResourceRequestBase>> completing(queue.pending.begin(),
                                                               queue.pending.begin() + static_cast<long>(due));
  // Taken out before any callback runs, because a callback may enqueue and so reallocate the
  // pending list.
  queue.pending.erase(queue.pending.begin(), queue.pending.begin() + static_cast<long>(due));
  for (const auto& request : completing) {
    // Set before Complete, so code run by the completion already sees isDone() as true.
    request->done_ = true;
    Engine::Guard("resource completion " + request->path(), [&] { request->Complete(store); });
  }
}

}  // namespace engine
