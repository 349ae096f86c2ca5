/*
 * Builds an atlas of named sprites from a JSON description and a PNG page, and answers lookups by
 * name. LoadResource reads both files and hands them to Parse, which fills the sprite map; Find
 * loads the default atlas through the current ResourceStore and asks it. Loading failures come
 * back as null, while failed lookups log and return a shared placeholder. Sprites share ownership
 * of the page, so it stays alive as long as one of them is held.
 */
#include "engine/ui/sprite_atlas.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture2d.h"
#include "engine/resources/resource_store.h"
#include "engine/serialize/record.h"

namespace engine {
namespace {

struct AtlasBorder {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
  template <class V>
  void visit(V& v) {
    v("left", left);
    v("bottom", bottom);
    v("right", right);
    v("top", top);
  }
};

struct AtlasSprite {
  std::string name;
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  AtlasBorder border;
  template <class V>
  void visit(V& v) {
    v("name", name);
    v("x", x);
    v("y", y);
    v("width", width);
    v("height", height);
    v("border", border);
  }
};

// The strings passed to visit here and in the two structs above are the JSON keys, so renaming one
// breaks existing atlas files.
struct AtlasFile {
  int width = 0;
  int height = 0;
  std::vector<AtlasSprite> sprites;
  template <class V>
  void visit(V& v) {
    v("width", width);
    v("height", height);
    v("sprites", sprites);
  }
};

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view json, std::shared_ptr<Texture2D> page,
                                                std::string_view source) {
  AtlasFile file;
  if (const JsonReadResult result = FromJson(json, file, source); !result) {
    Log::Error(Format("Sprite atlas {0} is unreadable: {1}", source, result.error));
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->source_ = std::string(source);
  atlas->page_ = std::move(page);
  // The size of the actual page wins; the size in the JSON serves only when Parse is given no
  // page.
  const float pageWidth = static_cast<float>(atlas->page_ != nullptr ? atlas->page_->width : file.width);
  const float pageHeight = static_cast<float>(atlas->page_ != nullptr ? atlas->page_->height : file.height);
  for (const AtlasSprite& s : file.sprites) {
    // Touching the page's edge is allowed: on a page 256 wide, x = 200 with width 56 passes and
    // width 57 is dropped. A bad entry, including one without a name or an area, does not stop the
    // others from loading.
    if (s.name.empty() || s.width <= 0.0f || s.height <= 0.0f || s.x < 0.0f || s.y < 0.0f ||
        s.x + s.width > pageWidth || s.y + s.height > pageHeight) {
      Log::Warning(Format("Sprite atlas {0}: sprite \"{1}\" lies outside the {2}x{3} page; dropped", source, s.name,
                          pageWidth, pageHeight));
      continue;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = s.name;
    sprite->texture = atlas->page_;
    sprite->rect = {s.x, s.y, s.width, s.height};
    sprite->border = {s.border.left, s.border.bottom, s.border.right, s.border.top};
    // A repeated name replaces the earlier sprite, so the last entry wins.
    atlas->sprites_[s.name] = std::move(sprite);
  }
  return atlas;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::LoadResource(ResourceStore& store, const std::string& path) {
  const auto jsonFile = store.Locate(path, {".json"});
  const auto pngFile = store.Locate(path, {".png"});
  if (jsonFile.empty() || pngFile.empty()) {
    Log::Error(Format("Sprite atlas {0} not found (needs {0}.json and {0}.png)", path));
    return nullptr;
  }
  const auto text = ResourceStore::ReadFile(jsonFile);
  auto page = LoadPng(pngFile.string());
  if (!text || page == nullptr) {
    Log::Error(Format("Sprite atlas {0} could not be read", path));
    return nullptr;
  }
  // Clamping keeps samples at the page's border from wrapping to the opposite side, and without
  // mipmaps neighbouring sprites do not blend into each other at small sizes.
  page->wrapMode = TextureWrapMode::Clamp;
  page->mipmaps = false;
  return Parse(*text, std::move(page), path);
}

std::vector<std::string> SpriteAtlas::ListResources(const ResourceStore& store, std::string_view folder) {
  // Looks only at the JSON files, so an atlas whose PNG is absent is listed too and fails later in
  // LoadResource.
  return store.ListFolder(folder, ".json");
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  if (auto it = sprites_.find(std::string(name)); it != sprites_.end()) return it->second;
  // emplace tells whether the name is new, so a sprite asked for every frame is reported once per
  // atlas.
  if (reportedMissing_.emplace(name).second)
    Log::Error(Format("Sprite \"{0}\" is not in the atlas {1}; drawn as a placeholder", name, source_));
  return Placeholder();
}

std::shared_ptr<Sprite> SpriteAtlas::Placeholder() {
  // Built on first use and shared by all callers, so a change made through one pointer shows
  // wherever a sprite is missing.
  static const std::shared_ptr<Sprite> placeholder = [] {
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->name = "MissingSprite";
    texture->SetPixel(0, 0, Color32{255, 0, 255, 255});
    texture->filterMode = FilterMode::Point;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "MissingSprite";
    sprite->texture = texture;
    sprite->rect = {0.0f, 0.0f, 1.0f, 1.0f};
    return sprite;
  }();
  return placeholder;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) {
  if (ResourceStore::Exists())
    if (const auto atlas = ResourceStore::Current().Load<SpriteAtlas>(kDefaultPath)) return atlas->GetSprite(name);
  // Reached when there is no store or the default atlas did not load. This set lasts for the whole
  // program, apart from the one each atlas keeps.
  static std::unordered_set<std::string> reported;
  if (reported.emplace(name).second)
    Log::Error(Format("Sprite \"{0}\" wanted but the atlas {1} is missing; drawn as a placeholder", name, kDefaultPath));
  return Placeholder();
}

}  // namespace engine
