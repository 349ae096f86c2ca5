#pragma once
// One language's texts by key, merged from assets/Localization/<code>_*.json.
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class ResourceStore;
}

namespace sdk::publisher {

class LocalizationTables {
 public:
  void Load(const engine::ResourceStore& store, std::string_view languageCode);
  bool loaded() const { return loaded_; }
  // The text of `key`; null when the language has none.
  const std::string* Find(std::string_view key) const;

 private:
  bool loaded_ = false;
  std::unordered_map<std::string, std::string> texts_;
};

}  // namespace sdk::publisher
