/*
 * Builds a list of component operations from code or JSON and calls them in order. Reading
 * resolves each id through the context's object links, then goes through Add, which looks the
 * operation up in the target type's registry and stores the call beside a reference to the target.
 * Invoke therefore needs no lookup by name.
 */
#include "engine/resources/action_list.h"

#include "engine/core/game_object.h"
#include "engine/core/string_format.h"

namespace engine {
namespace {

bool HasOperation(const Component& component, std::string_view operation) {
  const ComponentType* type = ComponentRegistry::Of(component);
  return type != nullptr && type->FindOperation(operation) != nullptr;
}

}  // namespace

bool ActionList::Add(Component& target, std::string_view operation) {
  const ComponentType* type = ComponentRegistry::Of(target);
  const ComponentType::Call* call = type != nullptr ? type->FindOperation(operation) : nullptr;
  if (call == nullptr) return false;
  entries_.push_back({Ref<Component>(target), *call});
  return true;
}

void ActionList::Invoke() const {
  for (const Entry& entry : entries_)
    if (Component* target = entry.target.get()) entry.call(*target);
}

bool JsonCodec<ActionList>::Read(const Json& in, ActionList& list, JsonReadContext& context) {
  if (!in.is_array()) return false;
  // Filled apart from the caller's list, which stays untouched when the input is not an array and
  // is replaced as a whole otherwise, even if every entry was skipped.
  ActionList read;
  for (size_t i = 0; i < in.size(); ++i) {
    JsonReadContext::Scope scope(context, i);
    const Json& entry = in[i];
    // Both iterators are end() for an entry that is no object, and the checks below test for that
    // before reading through them.
    const auto target = entry.is_object() ? entry.find("target") : entry.end();
    const auto operation = entry.is_object() ? entry.find("operation") : entry.end();
    if (!entry.is_object() || target == entry.end() || !target->is_string() || operation == entry.end() ||
        !operation->is_string()) {
      context.Report("is not a {\"target\",\"operation\"} pair; skipped");
      continue;
    }
    const std::string& id = target->get_ref<const std::string&>();
    const std::string& name = operation->get_ref<const std::string&>();
    const ObjectLinks* links = context.links();
    // A component id wins over an object id. Without links nothing can be found, and the entry is
    // reported as not in the template.
    Component* component = links != nullptr ? links->FindComponent(id) : nullptr;
    if (component == nullptr && links != nullptr) {
      if (GameObject* object = links->FindObject(id)) {
        // If an object's first component lacks "Play" and its second has it, the second becomes
        // the target.
        for (const auto& candidate : object->components())
          if (HasOperation(*candidate, name)) {
            component = candidate.get();
            break;
          }
        if (component == nullptr) {
          context.Report(Format("names the operation \"{0}\", which no component of \"{1}\" has; skipped", name, id));
          continue;
        }
      }
    }
    if (component == nullptr) {
      context.Report(Format("targets \"{0}\", which is not in this template; skipped", id));
      continue;
    }
    if (!read.Add(*component, name))
      context.Report(Format("names the operation \"{0}\", which {1} does not have; skipped", name, component->TypeName()));
  }
  list = std::move(read);
  return true;
}

}  // namespace engine
