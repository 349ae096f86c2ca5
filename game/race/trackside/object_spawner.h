#pragma once
// Takes a copy of a template out of the level's pools at its pivot at a fixed period, the first one
// period after the start.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

class Object_Spawner final : public engine::Component {
 public:
  engine::Ref<engine::Transform> spawnPivot;
  // Resource path of the template, pooled by the level (SetPiecePools).
  std::string spawnTemplate;
  float timer = 1.0f;  // s

  void SpawnObj();
  // Copies made so far.
  int SpawnedCount() const { return spawnedCount; }

  template <class V>
  void visit(V& v) {
    v("spawnPivot", spawnPivot);
    v("spawnTemplate", spawnTemplate);
    v("timer", timer);
  }

 protected:
  void Start() override;

 private:
  bool hasPool = false;
  int spawnedCount = 0;
};

}  // namespace game
