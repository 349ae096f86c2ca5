#pragma once
// An asynchronous load: done on a later frame, never inside the call that asked for it;
// requests complete in the order they were made, on the main thread.
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

class ResourceStore;

class ResourceRequestBase {
 public:
  virtual ~ResourceRequestBase() = default;
  const std::string& path() const { return path_; }
  bool isDone() const { return done_; }

 protected:
  explicit ResourceRequestBase(std::string path) : path_(std::move(path)) {}

 private:
  friend class ResourceStore;
  virtual void Complete(ResourceStore& store) = 0;
  std::string path_;
  int issuedFrame_ = 0;
  bool done_ = false;
};

template <class T>
class ResourceRequest final : public ResourceRequestBase {
 public:
  explicit ResourceRequest(std::string path) : ResourceRequestBase(std::move(path)) {}

  // Null until done, and when the resource is missing or of another kind.
  const std::shared_ptr<const T>& asset() const { return asset_; }
  // Drops this request's reference; the asset goes at the next UnloadUnusedAssets when nothing
  // else holds it.
  void Release() { asset_.reset(); }

  // Raised once, when done.
  Event<ResourceRequest&> completed;

 private:
  void Complete(ResourceStore& store) override;
  std::shared_ptr<const T> asset_;
};

}  // namespace engine
