/*
 * Keeps one process-wide table from a component's exact type to the function that reads its
 * template fields; adding a type again replaces its earlier reader.
 */
#include "engine/resources/template_fields.h"

#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::type_index, TemplateFields::Reader>& Readers() {
  static std::unordered_map<std::type_index, TemplateFields::Reader> readers;
  return readers;
}

}  // namespace

void TemplateFields::Add(std::type_index type, Reader reader) { Readers()[type] = reader; }

TemplateFields::Reader TemplateFields::Find(std::type_index type) {
  const auto it = Readers().find(type);
  return it == Readers().end() ? nullptr : it->second;
}

}  // namespace engine
