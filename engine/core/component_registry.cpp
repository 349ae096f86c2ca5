/*
 * Holds the component types in one process-wide table, found by C++ type or by name. byType owns
 * the entries and byName only points at them; nothing is removed, so pointers handed out stay
 * valid as the maps grow. Access is not locked.
 */
#include "engine/core/component_registry.h"

namespace engine {
namespace {

struct Registry {
  std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
  std::unordered_map<std::string, ComponentType*> byName;
};

// Created on first use, so static initialisers elsewhere can register in any order.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

// Searches from the derived type towards its bases, so a derived operation hides a base's of the
// same name.
const ComponentType::Call* ComponentType::FindOperation(std::string_view name) const {
  for (const ComponentType* type = this; type != nullptr; type = type->base_)
    for (const Entry& entry : type->operations_)
      if (entry.name == name) return &entry.call;
  return nullptr;
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type, const ComponentType* base,
                                      ComponentType::Factory factory) {
  Registry& registry = TheRegistry();
  // A repeated type keeps its first name and factory; the new name is not added.
  if (auto it = registry.byType.find(type); it != registry.byType.end()) return *it->second;
  auto entry = std::unique_ptr<ComponentType>(new ComponentType(name, type, base, std::move(factory)));
  ComponentType* raw = entry.get();
  registry.byType.emplace(type, std::move(entry));
  // A different type under a used name takes the name over; the earlier one stays reachable by
  // type.
  registry.byName[std::move(name)] = raw;
  return *raw;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  Registry& registry = TheRegistry();
  auto it = registry.byType.find(type);
  return it == registry.byType.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  Registry& registry = TheRegistry();
  auto it = registry.byName.find(std::string(name));
  return it == registry.byName.end() ? nullptr : it->second;
}

}  // namespace engine
