#pragma once
// Tuning assets and catalogues load from their resource path on first use and stay for the run.
// A missing or unreadable asset is logged and replaced by a record with constructor defaults, so
// the game still starts. Tests start each case from nothing through framework::StaticInstances.
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"

namespace game {

// `Slot` tells apart two assets of one type (the two camera assets).
template <class T, int Slot = 0>
class DataAssetInstance {
 public:
  static T& Get(std::string_view path) {
    if (instance_ == nullptr) {
      instance_ = engine::ResourceStore::Current().LoadData<T>(path);
      if (instance_ == nullptr) {
        engine::Log::Error(engine::Format("Can't load data asset \"{0}\"; using default values", path));
        fallback_ = std::make_unique<T>();
        instance_ = fallback_.get();
      }
      framework::StaticInstances::OnCreated(&Release);
    }
    return *instance_;
  }

 private:
  static void Release() {
    instance_ = nullptr;
    fallback_.reset();
  }

  static inline T* instance_ = nullptr;
  static inline std::unique_ptr<T> fallback_;
};

}  // namespace game
