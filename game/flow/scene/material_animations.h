#pragma once
// Materials that move: a texture that scrolls while its colour's hue cycles (TileMove, on the
// LateUpdate layer while enabled) and a texture scroll written into the renderer's property block
// so the shared material stays as it is (UVScrollAnimation, added to a layer by its owner).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "framework/update/updatable.h"
#include "framework/update/update_layer.h"

namespace game {

class TileMove final : public engine::Component, public framework::IUpdatable {
 public:
  static constexpr float ColorChangeSpeedMultiplier = 0.0001f;

  int MaterialID = 0;
  std::string TileShaderMapName = "_MainTex";
  engine::Vector2 SpeedUV;
  bool Uniqueparam = false;
  bool RandomColor = false;
  engine::Color Color_1 = engine::Color::white;
  engine::Color Color_2 = engine::Color::white;
  std::string ShaderColorName = "_BaseColor";
  float ChangeColorSpeed = 0.0f;

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;
  // The tick at scaled time t since start.
  void Tick(double t);
  const std::shared_ptr<engine::Material>& TiledMaterial() const { return mat; }

  template <class V>
  void visit(V& v) {
    v("MaterialID", MaterialID);
    v("TileShaderMapName", TileShaderMapName);
    v("SpeedUV", SpeedUV);
    v("Uniqueparam", Uniqueparam);
    v("RandomColor", RandomColor);
    v("Color_1", Color_1);
    v("Color_2", Color_2);
    v("ShaderColorName", ShaderColorName);
    v("ChangeColorSpeed", ChangeColorSpeed);
  }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::MeshRenderer> rend;
  float hue = 1.0f, sat = 1.0f, bri = 1.0f;
  float hue1 = 1.0f, sat1 = 1.0f, bri1 = 1.0f;
  float hue2 = 1.0f, sat2 = 1.0f, bri2 = 1.0f;
  float min = 0.0f, max = 0.0f;
  std::shared_ptr<engine::Material> mat;
  int mainTexturePropertyID = 0;
  int colorPropertyID = 0;
  bool inLayer_ = false;
};

class UVScrollAnimation final : public engine::Component, public framework::ListedUpdatable {
 public:
  engine::Vector2 scrollSpeed;

  void SetTarget(int texturePropertyID, engine::MeshRenderer& meshRenderer);
  // Joins the owner's layer; the scroll leaves it when destroyed.
  void AddToUpdate(framework::EUpdateLayer layer);
  void SetScrollSpeed(engine::Vector2 speed) { scrollSpeed = speed; }
  void SetScrollSpeedU(float u) { scrollSpeed.x = u; }
  void SetScrollSpeedV(float v) { scrollSpeed.y = v; }
  const engine::Vector4& CurrentOffset() const { return currentOffset; }

  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("scrollSpeed", scrollSpeed);
  }

 protected:
  void OnDestroy() override;

 private:
  int texturePropertyID = 0;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Vector4 currentOffset;
  engine::MaterialPropertyBlock materialPropertyBlock;
  framework::EUpdateLayer layer_ = framework::EUpdateLayer::Effects;
};

}  // namespace game
