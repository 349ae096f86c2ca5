/*
 * Turns template text, or a builder registered under a path, into a Template, and makes object
 * trees from it. Parse reads the JSON into a node tree and checks it once, so that building can
 * use component types and layers without testing them again. Build works in two passes: it creates
 * the objects and components while collecting their ids, then reads the component fields, whose
 * references need those ids. The root stays inactive until its pose is set. Builders sit in one
 * process-wide table shared by registration, loading and listing.
 */
#include "engine/resources/template.h"

#include <algorithm>
#include <optional>
#include <set>
#include <typeindex>
#include <unordered_map>

#include "engine/core/component_registry.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template_fields.h"
#include "engine/resources/template_node.h"

namespace engine {
namespace {

// A local static exists from its first use, so registration does not depend on the order in which
// globals are constructed.
std::unordered_map<std::string, Template::Builder>& Builders() {
  static std::unordered_map<std::string, Template::Builder> builders;
  return builders;
}

// "LevelPrefabs/Level01" gives "Level01"; a path without a slash is returned whole.
std::string_view LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Ids of one instance's objects and components.
class InstanceLinks final : public ObjectLinks {
 public:
  GameObject* FindObject(std::string_view id) const override { return Find(objects, id); }
  Component* FindComponent(std::string_view id) const override { return Find(components, id); }
  std::unordered_map<std::string, GameObject*> objects;
  std::unordered_map<std::string, Component*> components;

 private:
  template <class T>
  static T* Find(const std::unordered_map<std::string, T*>& map, std::string_view id) {
    // The map has no lookup by string_view, so the id is copied into a string first.
    const auto it = map.find(std::string(id));
    return it == map.end() ? nullptr : it->second;
  }
};

// A component whose fields wait until the whole tree exists. `node` points into the template's own
// tree, which stays unchanged while an instance is built.
struct PendingFields {
  Component* component;
  const TemplateComponentNode* node;
};

// Checks a parsed file once: what cannot be built is logged and left out.
class Checker {
 public:
  explicit Checker(const std::string& path) : path_(path) {}

  // Visits a node before its children, so of two equal ids the first in that order keeps it; the
  // other object stays in the tree without an id. Objects and components have separate id sets, so
  // one of each may share an id.
  void Check(TemplateNode& node) {
    node.layerIndex = ResolveLayer(node);
    if (!node.id.empty() && !objectIds_.insert(node.id).second) {
      Log::Error(Format("{0}: the object id \"{1}\" is used twice; the second is ignored.", path_, node.id));
      node.id.clear();
    }
    std::erase_if(node.components, [&](TemplateComponentNode& component) {
      const ComponentType* type = ComponentRegistry::Find(component.type);
      // A registered type whose Create gives nothing is refused too. BuildNode relies on this: it
      // uses the results of Find and Create unchecked. Returning before the id test also keeps a
      // dropped component from claiming an id.
      if (type == nullptr || !type->Create()) {
        Log::Error(Format("{0}: unknown component type \"{1}\" on \"{2}\"; skipped.", path_, component.type, node.name));
        return true;
      }
      if (!component.id.empty() && !componentIds_.insert(component.id).second) {
        Log::Error(Format("{0}: the component id \"{1}\" is used twice; the second is ignored.", path_, component.id));
        component.id.clear();
      }
      return false;
    });
    for (TemplateNode& child : node.children) Check(child);
  }

 private:
  // Gives a usable index whatever the file holds; -1 marks a layer not resolved yet. A number
  // written as 2.0 is a float, matches neither branch and ends as 0 with a log line.
  int ResolveLayer(const TemplateNode& node) const {
    int layer = -1;
    if (node.layer.is_number_integer()) {
      const int64_t number = node.layer.get<int64_t>();
      // An unsigned number past int64_t's range turns negative in the conversion
      // (18446744073709551615 becomes -1), so the lower bound refuses it as well.
      if (number >= 0 && number < LayerMask::kLayerCount) layer = static_cast<int>(number);
    } else if (node.layer.is_string()) {
      layer = LayerMask::NameToLayer(node.layer.get_ref<const std::string&>());
    }
    if (layer >= 0) return layer;
    Log::Error(Format("{0}: \"{1}\" has the unknown layer {2}; using Default.", path_, node.name, WriteJson(node.layer)));
    return 0;
  }

  const std::string& path_;
  std::set<std::string> objectIds_;
  std::set<std::string> componentIds_;
};

// Creates the node's object, then its components, then its children, adding to `links` and
// `pending` on the way. `active` is separate from node.active so that Build can hold the root
// inactive; children take their own flag.
GameObject* BuildNode(const TemplateNode& node, Transform* parent, bool active, InstanceLinks& links,
                      std::vector<PendingFields>& pending) {
  GameObject* object = GameObject::Create(node.name, parent, active);
  object->SetTag(node.tag);
  object->SetLayer(node.layerIndex);
  object->transform().SetLocalPosition(node.position);
  object->transform().SetLocalRotation(node.rotation);
  object->transform().SetLocalScale(node.scale);
  if (!node.id.empty()) links.objects.emplace(node.id, object);
  for (const TemplateComponentNode& componentNode : node.components) {
    Component* component = object->AddComponent(ComponentRegistry::Find(componentNode.type)->Create());
    component->SetEnabled(componentNode.enabled);
    if (!componentNode.id.empty()) links.components.emplace(componentNode.id, component);
    pending.push_back({component, &componentNode});
  }
  for (const TemplateNode& child : node.children) BuildNode(child, &object->transform(), child.active, links, pending);
  return object;
}

// Runs after BuildNode has finished, so a field on the root can refer to an id on the last child.
void ReadFields(const std::string& path, const std::vector<PendingFields>& pending, const InstanceLinks& links) {
  for (const auto& [component, node] : pending) {
    // A type without a registered reader is an error only when the file gives it fields.
    if (node->fields.is_object() && node->fields.empty()) continue;
    const std::string source = Format("{0}: {1} on \"{2}\"", path, node->type, component->name());
    // Looks up the object's exact run-time type: a derived component does not find its base's
    // reader.
    const TemplateFields::Reader reader = TemplateFields::Find(std::type_index(typeid(*component)));
    if (reader == nullptr) {
      Log::Error(Format("{0}: the type registered no template fields; its fields are skipped.", source));
      continue;
    }
    JsonReadContext context(source, &links);
    reader(*component, node->fields, context);
  }
}

// Component fields are the bulk of a level file. They are moved out of the parsed text before its
// tree is read and handed to the tree's components after, instead of being copied: a node's
// components and children are read in the text's order, one for one, except that an element that
// is not an object is left out of the tree (and its fields, if any, with it).
using TakenFields = std::vector<std::optional<Json>>;

// Gives null for a node that is not an object and for a list that is missing or not an array.
// TakeFields and GiveFields both go through it, so they skip the same nodes.
template <class J>  // Json or const Json
J* ListOf(J& node, const char* name) {
  if (!node.is_object()) return nullptr;
  const auto it = node.find(name);
  return it != node.end() && it->is_array() ? &*it : nullptr;
}

// Adds one entry for each element of a component list, even one without fields or not an object:
// [A with fields, 5, B with fields] gives A's fields, an empty entry, B's fields. GiveFields
// counts on this.
void TakeFields(Json& node, TakenFields& taken) {
  if (Json* components = ListOf(node, "components")) {
    for (Json& component : *components) {
      const auto fields = component.is_object() ? component.find("fields") : component.end();
      if (fields == component.end()) {
        taken.emplace_back();
        continue;
      }
      // The empty object left behind is all the tree reader has to copy for this field.
      taken.emplace_back(std::move(*fields));
      *fields = Json::object();
    }
  }
  if (Json* children = ListOf(node, "children"))
    for (Json& child : *children) TakeFields(child, taken);
}

// Repeats the walk of TakeFields. `next` advances for every component element, while `kept` counts
// only objects and so indexes the tree: in [A, 5, B], B is third in the text but has index 1 in
// the tree. If `next` skipped the 5, B would get the empty entry.
void GiveFields(const Json& node, TemplateNode* tree, TakenFields::iterator& next) {
  if (const Json* components = ListOf(node, "components")) {
    size_t kept = 0;
    for (const Json& component : *components) {
      if (component.is_object() && tree != nullptr && kept < tree->components.size() && next->has_value())
        tree->components[kept].fields = std::move(**next);
      if (component.is_object()) ++kept;
      ++next;
    }
  }
  if (const Json* children = ListOf(node, "children")) {
    size_t kept = 0;
    for (const Json& child : *children) {
      TemplateNode* childTree = nullptr;
      if (child.is_object() && tree != nullptr && kept < tree->children.size()) childTree = &tree->children[kept];
      if (child.is_object()) ++kept;
      GiveFields(child, childTree, next);
    }
  }
}

// Empties a field tree from its leaves up. nlohmann releases a container by moving every value
// under it onto a growing stack first; emptied from the leaves, each container goes with nothing
// left to move. The tree is at most kMaxJsonDepth deep (the file was checked).
void ReleaseFromLeaves(Json& value) {
  if (Json::array_t* array = value.get_ptr<Json::array_t*>()) {
    for (Json& element : *array) ReleaseFromLeaves(element);
    array->clear();
  } else if (Json::object_t* object = value.get_ptr<Json::object_t*>()) {
    for (auto& member : *object) ReleaseFromLeaves(member.second);
    object->clear();
  }
}

void ReleaseFields(TemplateNode& node) {
  for (TemplateComponentNode& component : node.components) ReleaseFromLeaves(component.fields);
  for (TemplateNode& child : node.children) ReleaseFields(child);
}

}  // namespace

Template::Template(std::string path) : path_(std::move(path)) {}

// Defined here because destroying root_ needs the complete TemplateNode. A builder template has no
// root_ and no fields to release.
Template::~Template() {
  if (root_) ReleaseFields(*root_);
}

// A second builder for a path replaces the first; templates already loaded keep their own copy of
// the old one.
void Template::RegisterBuilder(std::string path, Builder builder) { Builders()[std::move(path)] = std::move(builder); }

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string path) {
  JsonParse parse = ParseJson(text);
  if (!parse) {
    Log::Error(Format("Template {0} could not be read: {1}", path, parse.error));
    return nullptr;
  }
  // Reading, checking and building the tree walk it level by level; the limit keeps that walk
  // far from the end of the stack whatever the file holds.
  if (parse.NestsDeeperThan(kMaxJsonDepth)) {
    Log::Error(Format("Template {0} could not be read: it nests deeper than {1} levels", path, kMaxJsonDepth));
    return nullptr;
  }
  const auto tree = parse.value.is_object() ? parse.value.find("template") : parse.value.end();
  // Valid JSON without a "template" member gives null with no log line here.
  if (!parse.value.is_object() || tree == parse.value.end()) return nullptr;
  TakenFields fields;
  // Must come before FromJsonValue, which would otherwise copy every field tree.
  TakeFields(*tree, fields);
  auto root = std::make_unique<TemplateNode>();
  JsonReadContext context(path);
  {
    JsonReadContext::Scope scope(context, "template");
    if (!FromJsonValue(*tree, *root, context)) return nullptr;
  }
  auto next = fields.begin();
  GiveFields(*tree, root.get(), next);
  // Must follow GiveFields, which still walks these lists; `tree` points into this value and
  // cannot be used afterwards.
  ReleaseFromLeaves(parse.value);
  // The checker refers to `path`, so it runs before the next line moves the string away.
  Checker(path).Check(*root);
  // The constructor is private, so make_shared cannot call it.
  auto result = std::shared_ptr<Template>(new Template(std::move(path)));
  result->root_ = std::move(root);
  return result;
}

std::shared_ptr<const Template> Template::LoadResource(ResourceStore& store, const std::string& path) {
  // A builder is found before any file is looked for. Its template leaves root_ null, and Build
  // chooses its branch by builder_.
  if (const auto it = Builders().find(path); it != Builders().end()) {
    auto result = std::shared_ptr<Template>(new Template(path));
    result->builder_ = it->second;
    return result;
  }
  const std::filesystem::path file = store.Locate(path, {".json"});
  if (file.empty()) return nullptr;
  // The limit is Template's own 32 MB, not the store's default of 64 MB.
  const std::optional<std::string> text = ResourceStore::ReadFile(file, kMaxFileBytes);
  return text ? Parse(*text, path) : nullptr;
}

std::vector<std::string> Template::ListResources(const ResourceStore& store, std::string_view folder) {
  std::vector<std::string> paths = store.ListFolder(folder, ".json");
  std::string prefix(folder);
  if (!prefix.ends_with('/')) prefix += '/';
  // Takes only builders directly in the folder: for "OpponentCars/", "OpponentCars/Red" is listed
  // and "OpponentCars/Old/Red" is not, because of its second slash.
  for (const auto& [path, builder] : Builders())
    if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) paths.push_back(path);
  std::sort(paths.begin(), paths.end());
  // A path with both a file and a builder is listed once; unique drops only neighbours, hence the
  // sort before it.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

GameObject* Template::Instantiate(Transform* parent) const { return Build(parent, nullptr, nullptr); }

GameObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
  return Build(parent, &position, &rotation);
}

// `position` and `rotation` are both given or both null; null keeps the pose from the node or the
// builder. A builder's root always ends active, a file's root follows its flag.
GameObject* Template::Build(Transform* parent, const Vector3* position, const Quaternion* rotation) const {
  GameObject* root = nullptr;
  bool active = true;
  if (builder_) {
    root = GameObject::Create(std::string(LastPart(path_)), parent, false);
    builder_(*root);
  } else {
    InstanceLinks links;
    std::vector<PendingFields> pending;
    root = BuildNode(*root_, parent, false, links, pending);
    ReadFields(path_, pending, links);
    active = root_->active;
  }
  // The pose is set before activation, so hooks that run then see the object in its final place.
  if (position != nullptr) root->transform().SetPositionAndRotation(*position, *rotation);
  root->SetActive(active);
  return root;
}

}  // namespace engine
