#pragma once
// Small scene builders for the physics tests.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace test {

inline engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                               bool withBody, engine::Transform* parent = nullptr) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetPosition(position);
  object->AddComponent<engine::BoxCollider>()->SetSize(size);
  if (withBody) object->AddComponent<engine::Rigidbody>();
  return object;
}

// A flat square of `cells` × `cells` quads of `cellSize` metres on y = 0, centred on the origin,
// its faces looking up.
inline engine::GameObject* FlatMesh(const std::string& name, int cells, float cellSize) {
  std::vector<engine::Vector3> vertices;
  std::vector<int> triangles;
  const float half = cells * cellSize * 0.5f;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) vertices.push_back({x * cellSize - half, 0.0f, z * cellSize - half});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      const int i = z * (cells + 1) + x;
      triangles.insert(triangles.end(), {i, i + cells + 1, i + 1, i + 1, i + cells + 1, i + cells + 2});
    }
  engine::GameObject* object = engine::GameObject::Create(name);
  object->AddComponent<engine::MeshCollider>()->SetMesh(vertices, triangles);
  return object;
}

// Records the physics callbacks its object receives, with the other collider's object name.
class PhysicsRecorder final : public engine::Component, public engine::PhysicsListener {
 public:
  std::vector<std::string> calls;
  std::vector<engine::Collision> collisions;
  int stays = 0;

  void OnTriggerEnter(engine::Collider& other) override { calls.push_back("enter " + other.gameObject().name()); }
  void OnTriggerStay(engine::Collider&) override { ++stays; }
  void OnTriggerExit(engine::Collider& other) override { calls.push_back("exit " + other.gameObject().name()); }
  void OnCollisionEnter(const engine::Collision& collision) override {
    calls.push_back("collision " + collision.gameObject().name());
    collisions.push_back(collision);
  }
};

}  // namespace test
