#pragma once
// Component types known by name: their factory and the operations callable by name (delayed calls,
// template action lists). A type's operations include those registered for its base types.
//   ComponentRegistry::Register<BossArrival>("BossArrival").Operation("Arrive", &BossArrival::Arrive);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class ComponentType {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Call = std::function<void(Component&)>;

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  const ComponentType* base() const { return base_; }
  std::unique_ptr<Component> Create() const { return factory_ ? factory_() : nullptr; }

  template <typename T>
  ComponentType& Operation(std::string name, void (T::*member)()) {
    operations_.push_back({std::move(name), [member](Component& c) { (static_cast<T&>(c).*member)(); }});
    return *this;
  }
  ComponentType& Operation(std::string name, Call call) {
    operations_.push_back({std::move(name), std::move(call)});
    return *this;
  }
  // This type's operation or a base type's; null when none has that name.
  const Call* FindOperation(std::string_view name) const;

 private:
  friend class ComponentRegistry;
  ComponentType(std::string name, std::type_index type, const ComponentType* base, Factory factory)
      : name_(std::move(name)), type_(type), base_(base), factory_(std::move(factory)) {}
  struct Entry {
    std::string name;
    Call call;
  };
  std::string name_;
  std::type_index type_;
  const ComponentType* base_;
  Factory factory_;
  std::vector<Entry> operations_;
};

class ComponentRegistry {
 public:
  // Registers T under `name`; Base must be registered first when given. Registering again returns
  // the existing entry.
  template <typename T, typename Base = Component>
  static ComponentType& Register(std::string name) {
    ComponentType::Factory factory;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      factory = [] { return std::unique_ptr<Component>(new T()); };
    }
    return Add(std::move(name), typeid(T), std::is_same_v<Base, Component> ? nullptr : Find(typeid(Base)),
               std::move(factory));
  }
  static const ComponentType* Find(std::type_index type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Of(const Component& component) { return Find(typeid(component)); }

 private:
  static ComponentType& Add(std::string name, std::type_index type, const ComponentType* base,
                            ComponentType::Factory factory);
};

}  // namespace engine
