#pragma once
// The UI's sprite sheet, built with the game: "<path>.png" and "<path>.json" under the asset roots
// (the icon tool writes "UI/Atlas/ui_atlas"). The JSON lists each sprite's pixel rectangle from the
// image's bottom-left and its nine-slice border:
//   {"width":W,"height":H,"sprites":[{"name":"coin","x":0,"y":0,"width":64,"height":64,
//     "border":{"left":0,"bottom":0,"right":0,"top":0}}]}
// A sprite that is not there comes back as a magenta placeholder, with one log line per name.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine {

class ResourceStore;
struct Texture2D;

class SpriteAtlas {
 public:
  static constexpr const char* kDefaultPath = "UI/Atlas/ui_atlas";

  // From the JSON text and its page; sprites outside the page are dropped with a log line.
  static std::shared_ptr<SpriteAtlas> Parse(std::string_view json, std::shared_ptr<Texture2D> page, std::string_view source);
  // The resource store's loader: null (logged) when the JSON or the image is missing.
  static std::shared_ptr<const SpriteAtlas> LoadResource(ResourceStore& store, const std::string& path);
  static std::vector<std::string> ListResources(const ResourceStore& store, std::string_view folder);

  // The sprite, or the placeholder (logged once per name).
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  bool Contains(std::string_view name) const { return sprites_.find(std::string(name)) != sprites_.end(); }
  const std::shared_ptr<Texture2D>& page() const { return page_; }
  size_t size() const { return sprites_.size(); }

  // A magenta sprite on a texture of its own, shared by everything missing.
  static std::shared_ptr<Sprite> Placeholder();
  // A sprite from the game's atlas at kDefaultPath in the current resource store; the placeholder
  // when the atlas or the sprite is missing.
  static std::shared_ptr<Sprite> Find(std::string_view name);

 private:
  std::string source_;
  std::shared_ptr<Texture2D> page_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
  mutable std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
