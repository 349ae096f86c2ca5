#pragma once
// Named shader values keyed by Shader::PropertyToID: what a Material carries and what a
// MaterialPropertyBlock overrides per renderer. Colours and vectors share one slot kind, as shaders
// see them. Setting a property that exists reuses its slot, so steady per-frame writes allocate nothing.
#include <memory>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"

namespace engine {

struct Texture;

class ShaderProperties {
 public:
  void SetFloat(int id, float value) { Set(id, value); }
  void SetVector(int id, Vector4 value) { Set(id, value); }
  void SetColor(int id, Color value) { Set(id, Vector4{value.r, value.g, value.b, value.a}); }
  void SetMatrix(int id, const Matrix4x4& value) { Set(id, value); }
  void SetTexture(int id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }

  // A missing property, or one of another kind, reads as zero (a null texture).
  float GetFloat(int id) const { return Get<float>(id, 0.0f); }
  Vector4 GetVector(int id) const { return Get<Vector4>(id, Vector4{}); }
  Color GetColor(int id) const;
  Matrix4x4 GetMatrix(int id) const { return Get<Matrix4x4>(id, Matrix4x4::zero); }
  std::shared_ptr<Texture> GetTexture(int id) const { return Get<std::shared_ptr<Texture>>(id, nullptr); }

  bool HasProperty(int id) const { return Find(id) != nullptr; }
  bool isEmpty() const { return entries_.empty(); }
  int count() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

 private:
  using Value = std::variant<float, Vector4, Matrix4x4, std::shared_ptr<Texture>>;
  struct Entry {
    int id;
    Value value;
  };
  const Entry* Find(int id) const;
  void Set(int id, Value value);
  template <typename T>
  T Get(int id, T fallback) const {
    const Entry* entry = Find(id);
    const T* value = entry != nullptr ? std::get_if<T>(&entry->value) : nullptr;
    return value != nullptr ? *value : fallback;
  }

  std::vector<Entry> entries_;
};

}  // namespace engine
