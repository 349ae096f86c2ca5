#pragma once
// The pieces of the template JSON the baker writes: nodes, poses and components.
#include <string>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/serialize/record.h"
#include "engine/serialize/json_text.h"

namespace trackbake {

inline engine::Json Position(engine::Vector3 v) { return engine::ToJsonValue(v); }

inline engine::Json Number(float value) { return engine::Json(value); }

inline engine::Json Node(const std::string& name) {
  engine::Json node = engine::Json::object();
  node["name"] = name;
  return node;
}

inline engine::Json Pose(engine::Json node, engine::Vector3 position, const engine::Quaternion& rotation) {
  node["position"] = Position(position);
  node["rotation"] = engine::ToJsonValue(rotation);
  return node;
}

inline engine::Json Component(const std::string& type, engine::Json fields, const std::string& id = {}) {
  engine::Json component = engine::Json::object();
  component["type"] = type;
  if (!id.empty()) component["id"] = id;
  component["fields"] = std::move(fields);
  return component;
}

// The entry of a baker's kind table (entries with a `name`) called `name`, or null.
template <class Table>
const typename Table::value_type* FindByName(const Table& table, std::string_view name) {
  for (const auto& entry : table)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace trackbake
