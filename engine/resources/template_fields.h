#pragma once
// How a component joins JSON templates: one registration, from a registration function that the
// module using the component calls (see docs/data.md for why not a static initialiser):
//   RegisterTemplateComponent<CarFallCollisionHandler>("CarFallCollisionHandler")
//       .Operation("Play", &CarFallCollisionHandler::Play);
// The component lists its template fields with a `visit` (engine/serialize/json_codec.h); a
// derived component calls its base's visit first. Reference fields (Ref<GameObject>,
// Ref<Transform>, Ref<SomeComponent>) hold the id of an object or component of the same template.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/string_format.h"
#include "engine/serialize/record.h"

namespace engine {

class TemplateFields {
 public:
  using Reader = void (*)(Component& component, const Json& fields, JsonReadContext& context);
  static void Add(std::type_index type, Reader reader);
  // Null for a type that registered no fields.
  static Reader Find(std::type_index type);
};

template <class T, class Base = Component>
ComponentType& RegisterTemplateComponent(std::string name) {
  ComponentType& type = ComponentRegistry::Register<T, Base>(std::move(name));
  if constexpr (JsonRecord<T>) {
    TemplateFields::Add(typeid(T), [](Component& component, const Json& fields, JsonReadContext& context) {
      FromJsonValue(fields, static_cast<T&>(component), context);
    });
  }
  return type;
}

namespace detail {

template <class T>
T* ResolveLink(const ObjectLinks& links, const std::string& id) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return links.FindObject(id);
  } else if constexpr (std::is_same_v<T, Transform>) {
    GameObject* object = links.FindObject(id);
    return object != nullptr ? &object->transform() : nullptr;
  } else {
    if (auto* component = dynamic_cast<T*>(links.FindComponent(id))) return component;
    GameObject* object = links.FindObject(id);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
}

}  // namespace detail

// A reference field: the id of an object (its transform, or its first component of the type) or of
// a component in the same template; null or "" for none. Templates are read, never written.
template <class T>
struct JsonCodec<Ref<T>> {
  static bool Read(const Json& in, Ref<T>& ref, JsonReadContext& context) {
    if (in.is_null()) {
      ref = nullptr;
      return true;
    }
    if (!in.is_string()) return false;
    const std::string& id = in.get_ref<const std::string&>();
    if (id.empty()) {
      ref = nullptr;
      return true;
    }
    T* target = context.links() != nullptr ? detail::ResolveLink<T>(*context.links(), id) : nullptr;
    if (target == nullptr) {
      context.Report(Format("refers to \"{0}\", which is not in this template or not of the field's type; left empty", id));
      return true;
    }
    ref = target;
    return true;
  }
};

}  // namespace engine
