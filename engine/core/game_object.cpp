/*
 * Keeps scene objects' own state and hands engine-wide work to the current Engine: creation,
 * activation, component attachment and destruction. The lookups walk the engine's object list and
 * skip destroyed or inactive entries. Whether an object is active follows from its own flag and
 * its parent's state.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/layer_changes.h"
#include "engine/core/log.h"

namespace engine {
namespace {

uint64_t layerChanges = 0;

}  // namespace

uint64_t LayerChangeCount() { return layerChanges; }

// The Transform is wired by hand instead of through Attach, so it sits first in components_,
// triggers no OnAttached and leaves componentsChangeCount_ at 0. transform_ only borrows the
// pointer; components_ owns it.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform->created_ = true;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, bool active) {
  return Engine::Current().NewObject(std::move(name), parent, active);
}

GameObject* GameObject::Find(std::string_view name) {
  for (const auto& object : Engine::Current().objects())
    if (!object->destroyed() && object->activeInHierarchy() && object->name() == name) return object.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (const auto& object : Engine::Current().objects())
    if (!object->destroyed() && object->activeInHierarchy() && object->tag() == tag) return object.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (const auto& object : Engine::Current().objects())
    if (!object->destroyed() && object->activeInHierarchy() && object->tag() == tag) found.push_back(object.get());
  return found;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= 32) {
    Log::Error("A layer must be between 0 and 31.");
    return;
  }
  // Setting the same layer again must not move the counter, or caches that watch it would look
  // stale for nothing.
  if (layer == layer_) return;
  layer_ = layer;
  ++layerChanges;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed()) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
}

// An object whose own flag is true under an inactive parent resolves to false; if it was already
// inactive, neither engine call is made.
void GameObject::UpdateActiveInHierarchy() {
  Transform* parent = transform_->parent();
  bool shouldBeActive = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy());
  if (shouldBeActive == activeInHierarchy_ || destroyed()) return;
  if (shouldBeActive)
    Engine::Current().Activate(*this);
  else
    Engine::Current().Deactivate(*this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_->children()) child->gameObject().SetSceneRecursive(scene);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Taken before the move below empties the pointer; component must not be null.
  Component& raw = *component;
  raw.gameObject_ = this;
  components_.push_back(std::move(component));
  ++componentsChangeCount_;
  if (!destroyed()) Engine::Current().OnAttached(raw);
}

void Destroy(GameObject* object, float delay) {
  if (IsNull(object)) return;
  Engine& engine = Engine::Current();
  if (delay > 0.0f) {
    // The life token is queued, not the pointer, so the entry can outlast the object. At time 10,
    // a delay of 2.5 gives a deadline of 12.5.
    engine.delayedDestroys_.push_back({object->lifeToken(), true, engine.time().time + delay});
    return;
  }
  engine.DestroyObjectNow(*object);
}

void Destroy(Component* component, float delay) {
  if (IsNull(component)) return;
  // Tested before the delay, so a delayed request for a Transform is refused too.
  if (dynamic_cast<Transform*>(component) != nullptr) {
    Log::Error("A Transform cannot be destroyed; destroy its GameObject instead.");
    return;
  }
  Engine& engine = Engine::Current();
  if (delay > 0.0f) {
    engine.delayedDestroys_.push_back({component->lifeToken(), false, engine.time().time + delay});
    return;
  }
  engine.DestroyComponentNow(*component);
}

}  // namespace engine
