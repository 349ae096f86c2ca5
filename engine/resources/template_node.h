#pragma once
// The JSON form of a template file: {"template": <node>}, each node
//   {"name","id","tag","layer" (number or name),"active","position","rotation","scale",
//    "components":[{"type","id","enabled","fields":{...}}],"children":[<node>...]}
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/serialize/json_codec.h"

namespace engine {

struct TemplateComponentNode {
  std::string type;
  std::string id;
  bool enabled = true;
  Json fields = Json::object();
  template <class V>
  void visit(V& v) {
    v("type", type);
    v("id", id);
    v("enabled", enabled);
    v("fields", fields);
  }
};

struct TemplateNode {
  std::string name = "GameObject";
  std::string id;
  std::string tag = "Untagged";
  Json layer = 0;
  bool active = true;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one;
  std::vector<TemplateComponentNode> components;
  std::vector<TemplateNode> children;
  int layerIndex = 0;  // `layer` resolved when the file is checked
  template <class V>
  void visit(V& v) {
    v("name", name);
    v("id", id);
    v("tag", tag);
    v("layer", layer);
    v("active", active);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
    v("components", components);
    v("children", children);
  }
};

}  // namespace engine
