#pragma once
// A small scene for the renderer tests: a camera at the origin looking along +z and boxes placed
// in front of it, drawn through a pipeline into the null backend.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/procedural/shapes.h"
#include "engine/render/render_pipeline.h"
#include "tests/support/engine_fixture.h"

namespace test {

class RenderSceneTest : public EngineTest {
 protected:
  engine::NullRenderBackend backend;
  engine::RenderPipeline pipeline{backend};
  std::shared_ptr<engine::Mesh> box = engine::BoxMesh({1.0f, 1.0f, 1.0f});
  std::shared_ptr<engine::Material> grey = std::make_shared<engine::Material>("Lit");

  engine::Camera& MakeCamera(const engine::Vector3& position = {}, const engine::Quaternion& rotation = engine::Quaternion::identity) {
    auto* object = engine::GameObject::Create("Camera");
    object->transform().SetPositionAndRotation(position, rotation);
    return *object->AddComponent<engine::Camera>();
  }

  engine::MeshRenderer& MakeBox(const engine::Vector3& position, int layer = 0,
                                std::shared_ptr<engine::Material> material = nullptr,
                                std::shared_ptr<engine::Mesh> mesh = nullptr) {
    auto* object = engine::GameObject::Create("Box");
    object->transform().SetPosition(position);
    object->SetLayer(layer);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh ? mesh : box);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material ? material : grey);
    return *renderer;
  }

  // Draws one frame; the draw calls it made.
  int DrawCalls() {
    pipeline.Render();
    return backend.lastFrame().drawCalls;
  }
};

}  // namespace test
