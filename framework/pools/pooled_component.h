#pragma once
// A component pooled by its object's own active flag: free while inactive, activated when made.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "framework/pools/pool_object.h"

namespace framework {

class PooledComponent : public engine::Component, public IPoolObject {
 public:
  void Init() override { gameObject().SetActive(true); }
  bool CanBeUsed() const override { return !gameObject().activeSelf(); }
};

}  // namespace framework
