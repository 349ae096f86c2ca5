#pragma once
// A list of calls wired in a template (what a scene editor's event field holds): each entry is a
// target component and one of the operations its type registered (ComponentType::Operation).
// JSON form: [{"target":"<component or object id>","operation":"Play"}, ...]; an object id picks
// the object's first component whose type has that operation.
#include <string_view>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/serialize/json_codec.h"

namespace engine {

class ActionList {
 public:
  // Adds a call of `operation` on `target`; false (and nothing added) when its type has none.
  bool Add(Component& target, std::string_view operation);
  // Calls every entry in order; entries whose target has been destroyed are passed over.
  void Invoke() const;
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    Ref<Component> target;
    ComponentType::Call call;
  };
  std::vector<Entry> entries_;
};

// Bad entries (unknown target or operation, wrong shape) are logged and skipped; the rest stay.
template <>
struct JsonCodec<ActionList> {
  static bool Read(const Json& in, ActionList& list, JsonReadContext& context);
};

}  // namespace engine
