/*
 * Stores shader values in a flat list searched linearly by ID, with at most one entry per ID.
 */
#include "engine/render/shader_properties.h"

#include "engine/render/texture.h"

namespace engine {

Color ShaderProperties::GetColor(int id) const {
  const Vector4 v = GetVector(id);
  return {v.x, v.y, v.z, v.w};
}

const ShaderProperties::Entry* ShaderProperties::Find(int id) const {
  for (const Entry& entry : entries_)
    if (entry.id == id) return &entry;
  return nullptr;
}

// Replaces the whole variant, so writing another kind under the same ID changes the entry's kind.
void ShaderProperties::Set(int id, Value value) {
  for (Entry& entry : entries_) {
    if (entry.id == id) {
      entry.value = std::move(value);
      return;
    }
  }
  entries_.push_back({id, std::move(value)});
}

}  // namespace engine
