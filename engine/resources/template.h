#pragma once
// Object templates: a tree of objects to instance (names, tags, layers, active flags, transforms,
// components with their fields, children, references inside the tree, action lists). A template is
// found by resource path: a JSON template file <path>.json under the asset roots, or a builder
// registered in code under that path; callers cannot tell which. The file format is in
// docs/data.md.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class ResourceStore;
struct TemplateNode;

class Template {
 public:
  // Fills `root`, created inactive and named after the path's last part, with the tree; the root is
  // activated once the builder returns.
  using Builder = std::function<void(GameObject& root)>;
  // Builders win over files at the same path. Register from a registration function, not from a
  // static initialiser.
  static void RegisterBuilder(std::string path, Builder builder);

  // The largest template file read (levels, the largest ones, are about 1.5 MB).
  static constexpr size_t kMaxFileBytes = 32u << 20;
  // Objects and arrays nested deeper than this refuse the whole file (each child level of the
  // tree takes two: its "children" array and its node).
  static constexpr int kMaxJsonDepth = 256;

  // A template file's text, checked once: unknown component types and bad node fields are logged
  // (with `path`) and left out. Null when the text is not a template, or nests deeper than
  // kMaxJsonDepth (logged).
  static std::shared_ptr<const Template> Parse(std::string_view text, std::string path);

  // For ResourceStore::Load<Template> / LoadAll<Template>.
  static std::shared_ptr<const Template> LoadResource(ResourceStore& store, const std::string& path);
  static std::vector<std::string> ListResources(const ResourceStore& store, std::string_view folder);

  ~Template();
  const std::string& path() const { return path_; }

  // A new tree; its references point into the new tree. The root's creation hooks run once the
  // whole tree is built and its fields are read, and only when it is active (an object created
  // inactive stays so; its hooks run at its first activation). Local pose under `parent`.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;

 private:
  explicit Template(std::string path);
  GameObject* Build(Transform* parent, const Vector3* position, const Quaternion* rotation) const;
  std::string path_;
  Builder builder_;
  std::unique_ptr<TemplateNode> root_;
};

using TemplateHandle = std::shared_ptr<const Template>;

}  // namespace engine
