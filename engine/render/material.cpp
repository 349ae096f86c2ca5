/*
 * Gives the conventional color and main texture properties typed accessors on top of the generic
 * property store. The values live only in that store, so setting one by ID and reading it here
 * agree.
 */
#include "engine/render/material.h"

#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// The static keeps the ID after the first call, which saves looking the name up on each access.
int ColorID() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}
int MainTexID() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}
int MainTexSTID() {
  static const int id = Shader::PropertyToID("_MainTex_ST");
  return id;
}

}  // namespace

Color Material::color() const { return HasProperty(ColorID()) ? GetColor(ColorID()) : Color::white; }
void Material::SetColor(Color color) { SetColor(ColorID(), color); }
std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(MainTexID()); }
void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTexID(), std::move(texture)); }

// Unset means scale 1 and offset 0, which leaves texture coordinates unchanged.
Vector4 Material::mainTextureST() const {
  return HasProperty(MainTexSTID()) ? GetVector(MainTexSTID()) : Vector4{1.0f, 1.0f, 0.0f, 0.0f};
}
Vector2 Material::mainTextureOffset() const {
  const Vector4 st = mainTextureST();
  return {st.z, st.w};
}
void Material::SetMainTextureOffset(Vector2 offset) {
  const Vector4 st = mainTextureST();
  // Scale and offset share one vector, so the other half is written back: offset (0.5, 0) on an
  // untouched material stores (1, 1, 0.5, 0).
  SetVector(MainTexSTID(), {st.x, st.y, offset.x, offset.y});
}
Vector2 Material::mainTextureScale() const {
  const Vector4 st = mainTextureST();
  return {st.x, st.y};
}
void Material::SetMainTextureScale(Vector2 scale) {
  const Vector4 st = mainTextureST();
  SetVector(MainTexSTID(), {scale.x, scale.y, st.z, st.w});
}

}  // namespace engine
