#pragma once
// A shader and its values. Materials are shared assets: a renderer copies one only when a caller
// asks for its own instance (Renderer::material()).
#include <memory>
#include <string>

#include "engine/math/vector2.h"
#include "engine/render/shader_properties.h"

namespace engine {

class Material : public ShaderProperties {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}
  // A full copy of shader and values, under the source's name.
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shaderName() const { return shaderName_; }
  void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

  // The conventional properties "_Color", "_MainTex" and "_MainTex_ST" (scale xy, offset zw).
  Color color() const;
  void SetColor(Color color);
  std::shared_ptr<Texture> mainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture> texture);
  Vector2 mainTextureOffset() const;
  void SetMainTextureOffset(Vector2 offset);
  Vector2 mainTextureScale() const;
  void SetMainTextureScale(Vector2 scale);

  using ShaderProperties::SetColor;

 private:
  Vector4 mainTextureST() const;

  std::string name_;
  std::string shaderName_;
};

}  // namespace engine
