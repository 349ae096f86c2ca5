/*
 * Keeps the table from property names to the functions that write one float into a GameObject. The
 * built-in entries and those added by Register share one list, which Find searches from front to
 * back.
 */
#include "engine/anim/clip_properties.h"

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

struct Entry {
  std::string name;
  ClipProperties::Setter setter;
};

// Setter is a plain function pointer and can't carry an axis, so the axis is a template argument.
// Reading the whole vector first keeps the other two axes, which lets separate x and y curves
// combine.
template <int Axis>
void SetLocalPosition(GameObject& object, float value) {
  Vector3 p = object.transform().localPosition();
  (Axis == 0 ? p.x : Axis == 1 ? p.y : p.z) = value;
  object.transform().SetLocalPosition(p);
}

template <int Axis>
void SetLocalScale(GameObject& object, float value) {
  Vector3 s = object.transform().localScale();
  (Axis == 0 ? s.x : Axis == 1 ? s.y : s.z) = value;
  object.transform().SetLocalScale(s);
}

// Built at the first call, so the built-in entries are there before any Register adds to them.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries = {
      {"GameObject.active",
       [](GameObject& o, float v) {
         // SetActive is called only on a change, not for every sample of the curve; exactly 0.5
         // counts as inactive.
         if (o.activeSelf() != (v > 0.5f)) o.SetActive(v > 0.5f);
       }},
      {"Transform.localPosition.x", &SetLocalPosition<0>},
      {"Transform.localPosition.y", &SetLocalPosition<1>},
      {"Transform.localPosition.z", &SetLocalPosition<2>},
      {"Transform.localScale.x", &SetLocalScale<0>},
      {"Transform.localScale.y", &SetLocalScale<1>},
      {"Transform.localScale.z", &SetLocalScale<2>},
  };
  return entries;
}

}  // namespace

void ClipProperties::Register(std::string name, Setter setter) {
  for (Entry& entry : Entries()) {
    if (entry.name == name) {
      entry.setter = setter;
      return;
    }
  }
  Entries().push_back({std::move(name), setter});
}

ClipProperties::Setter ClipProperties::Find(std::string_view name) {
  for (const Entry& entry : Entries())
    if (entry.name == name) return entry.setter;
  return nullptr;
}

}  // namespace engine
