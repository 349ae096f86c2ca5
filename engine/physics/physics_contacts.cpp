// Trigger and collision pairs: found from Bullet's contact manifolds after each step, compared with
// the pairs of the step before, and sent to the listeners of both sides.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Indexed by the numeric value of EventKind, so the names must stay in the order of its
// enumerators.
const char* HookName(int kind) {
  static const char* const names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit", "OnCollisionEnter"};
  return names[kind];
}

}  // namespace

// Finds which collider a contact index belongs to. An object owned by a single collider ignores
// the index, while a body uses it to pick from its children, whose order must therefore match the
// child shapes that Bullet numbers. An index out of range gives null, and CollectPairs skips that
// contact.
Collider* PhysicsWorld::ChildCollider(const btCollisionObject* object, int index, ColliderState** state) const {
  const auto* owner = static_cast<const PhysicsOwner*>(object->getUserPointer());
  ColliderState* found = nullptr;
  if (owner->collider != nullptr) found = owner->collider;
  else if (index >= 0 && index < static_cast<int>(owner->body->children.size())) found = owner->body->children[static_cast<size_t>(index)];
  *state = found;
  return found != nullptr ? found->collider : nullptr;
}

// Turns contact points into collider pairs. One manifold can cover several pairs when a body has
// several colliders, so points are grouped by pair, searching only from this manifold's first
// entry. The final sort is what MakeEvents relies on.
void PhysicsWorld::CollectPairs() {
  current_.clear();
  const int manifolds = dispatcher_.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
    const size_t first = current_.size();  // pairs of this manifold start here
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      ColliderState* s0 = nullptr;
      ColliderState* s1 = nullptr;
      Collider* c0 = ChildCollider(manifold->getBody0(), point.m_index0, &s0);
      Collider* c1 = ChildCollider(manifold->getBody1(), point.m_index1, &s1);
      if (c0 == nullptr || c1 == nullptr) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      // A trigger counts true overlaps; a solid pair every point Bullet keeps, so resting contact
      // does not flicker.
      if (trigger && point.getDistance() > 0.0f) continue;
      // The lower instance id comes first, so a pair keeps its identity between steps whichever
      // way round Bullet lists the bodies: 12 against 7 is stored as idA 7 and idB 12.
      const bool swap = c1->instanceId() < c0->instanceId();
      const int idA = swap ? c1->instanceId() : c0->instanceId();
      const int idB = swap ? c0->instanceId() : c1->instanceId();
      auto it = std::find_if(current_.begin() + static_cast<std::ptrdiff_t>(first), current_.end(),
                             [&](const Pair& pair) { return pair.idA == idA && pair.idB == idB; });
      if (it == current_.end()) {
        Pair pair;
        pair.idA = idA;
        pair.idB = idB;
        pair.a = swap ? s1 : s0;
        pair.b = swap ? s0 : s1;
        pair.trigger = trigger;
        current_.push_back(pair);
        it = current_.end() - 1;
      }
      if (!trigger && it->contactCount < Collision::kMaxContacts) {
        // Bullet's normal points from body 1 to body 0.
        const btVector3 normal = swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
        // After the swap the stored normal points from b towards a; Deliver relies on this. Points
        // beyond kMaxContacts are dropped, but the pair still counts.
        it->contacts[static_cast<size_t>(it->contactCount++)] = {FromBullet(point.getPositionWorldOnB()), FromBullet(normal), point.getDistance()};
      }
    }
  }
  std::sort(current_.begin(), current_.end(),
            [](const Pair& x, const Pair& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; });
}

// Walks both sorted lists side by side, like a merge. With trigger pairs 1-2 and 3-4 before and
// 3-4 and 5-6 now, it makes an exit for 1-2, a stay for 3-4 and an enter for 5-6. Solid pairs only
// produce an enter.
void PhysicsWorld::MakeEvents() {
  events_.clear();
  auto add = [this](EventKind kind, const Pair& pair) {
    Event event;
    event.kind = kind;
    event.a = pair.a->collider;
    event.b = pair.b->collider;
    event.contacts = pair.contacts;
    event.contactCount = pair.contactCount;
    events_.push_back(event);
  };
  // Must be the same order as the sort in CollectPairs, or matching pairs would be missed.
  auto before = [](const Pair& x, const Pair& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; };
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && before(previous_[i], current_[j]))) {
      if (previous_[i].trigger) add(EventKind::TriggerExit, previous_[i]);
      ++i;
    } else if (i == previous_.size() || before(current_[j], previous_[i])) {
      add(current_[j].trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, current_[j]);
      ++j;
    } else {
      if (current_[j].trigger) add(EventKind::TriggerStay, current_[j]);
      ++i;
      ++j;
    }
  }
  // Done before Dispatch, so that a callback that removes a collider finds this step's pairs in
  // previous_. The pairs hold plain ColliderState pointers, which is why a state's pairs must
  // leave the list before the state is freed.
  previous_.swap(current_);
}

void PhysicsWorld::Dispatch() {
  // Callbacks may disable or destroy colliders: those leave `previous_` (sending their exits)
  // and their queued enters and stays are dropped.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& event = events_[i];
    Collider* a = event.a.get();
    Collider* b = event.b.get();
    if (a == nullptr || b == nullptr) continue;
    // A null state_ means the collider has left the world. Exits still go out, because their pair
    // is no longer in previous_ and SendExits cannot report it.
    if (event.kind != EventKind::TriggerExit && (a->state_ == nullptr || b->state_ == nullptr)) continue;
    Deliver(*a, *b, event.kind, &event, true);
    // Checked again because the first delivery may have disabled either collider.
    if (event.kind != EventKind::TriggerExit && (a->state_ == nullptr || b->state_ == nullptr)) continue;
    Deliver(*b, *a, event.kind, &event, false);
  }
  events_.clear();
}

// Takes every pair of this collider out of previous_ and reports the trigger ones as exits. Each
// pair is copied and erased before its callbacks run, so a nested call cannot report it twice.
// Solid pairs go silently.
void PhysicsWorld::SendExits(ColliderState& state) {
  const int id = state.collider->instanceId();
  for (size_t i = 0; i < previous_.size();) {
    if (previous_[i].idA != id && previous_[i].idB != id) {
      ++i;
      continue;
    }
    const Pair pair = previous_[i];
    previous_.erase(previous_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!pair.trigger) continue;
    Deliver(*pair.a->collider, *pair.b->collider, EventKind::TriggerExit, nullptr, true);
    Deliver(*pair.b->collider, *pair.a->collider, EventKind::TriggerExit, nullptr, false);
    i = 0;  // the callbacks may have changed the list
  }
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, EventKind kind, const Event* event, bool selfIsA) {
  Collision collision;
  if (kind == EventKind::CollisionEnter) {
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.contactCount = event->contactCount;
    for (int i = 0; i < event->contactCount; ++i) {
      ContactPoint point = event->contacts[static_cast<size_t>(i)];
      // The stored normal points towards a, so b gets it reversed and each side sees a normal
      // pointing towards itself. event may be null for other kinds, which do not read it.
      if (!selfIsA) point.normal = -point.normal;
      collision.contacts[static_cast<size_t>(i)] = point;
    }
  }
  auto tell = [&](Component& component, PhysicsListener& listener) {
    // Tested right before each call, since an earlier listener may have disabled or destroyed this
    // component.
    if (component.destroyed() || !component.isActiveAndEnabled()) return;
    Engine::Guard(component, HookName(static_cast<int>(kind)), [&] {
      switch (kind) {
        case EventKind::TriggerEnter: listener.OnTriggerEnter(other); break;
        case EventKind::TriggerStay: listener.OnTriggerStay(other); break;
        case EventKind::TriggerExit: listener.OnTriggerExit(other); break;
        case EventKind::CollisionEnter: listener.OnCollisionEnter(collision); break;
      }
    });
  };
  // The collider's own object hears first, then its body's object when that is a different one, so
  // no object is told twice.
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* body = self.attachedRigidbody(); body != nullptr && &body->gameObject() != objects[0])
    objects[1] = &body->gameObject();
  for (size_t side = 0; side < 2; ++side) {
    GameObject* object = objects[side];
    if (object == nullptr) continue;
    // A copy: a callback may remove this collider, and its cache with it. Components are only
    // freed at the frame's end, so a callback can only add some behind the cached ones.
    ListenerCache cached;
    // Cache 0 belongs to the collider's object and cache 1 to the body's. Without a usable cache,
    // cached.size stays 0 and the loop below casts each component instead.
    if (self.state_ != nullptr && Gather(self.state_->listeners[side], *object)) cached = self.state_->listeners[side];
    const auto& components = object->components();
    int next = 0;  // the next cached listener
    // The size is read again on every pass because callbacks may add components. With a cached
    // size of 5 and listeners at 1 and 3, positions 0, 2 and 4 are skipped without a cast, and a
    // component added at 5 is cast.
    for (size_t i = 0; i < components.size(); ++i) {
      Component* component = components[i].get();
      if (i < cached.size) {
        if (next >= cached.count || cached.indices[static_cast<size_t>(next)] != i) continue;
        tell(*component, *cached.listeners[static_cast<size_t>(next++)]);
      } else if (auto* listener = dynamic_cast<PhysicsListener*>(component)) {
        tell(*component, *listener);
      }
    }
  }
}

// Rescans only when the object or its component change count differs from the cached one. Returns
// false when the object has more listeners than the cache can hold.
bool PhysicsWorld::Gather(ListenerCache& cache, const GameObject& object) {
  if (cache.objectId == object.instanceId() && cache.componentsChangeCount == object.componentsChangeCount())
    return cache.count >= 0;
  cache.objectId = object.instanceId();
  cache.componentsChangeCount = object.componentsChangeCount();
  const auto& components = object.components();
  cache.size = components.size();
  cache.count = 0;
  for (size_t i = 0; i < components.size(); ++i) {
    auto* listener = dynamic_cast<PhysicsListener*>(components[i].get());
    if (listener == nullptr) continue;
    if (cache.count == ListenerCache::kCapacity) {
      // -1 remembers the overflow, so later calls return false without scanning again until the
      // components change.
      cache.count = -1;
      cache.size = 0;
      return false;
    }
    cache.indices[static_cast<size_t>(cache.count)] = i;
    cache.listeners[static_cast<size_t>(cache.count)] = listener;
    ++cache.count;
  }
  return true;
}

}  // namespace engine
