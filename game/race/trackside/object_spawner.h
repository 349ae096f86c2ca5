#pragma once
// Makes a copy of a template under its pivot at a fixed period, the first one period after the start.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/template.h"

namespace game {

class Object_Spawner final : public engine::Component {
 public:
  engine::Ref<engine::Transform> spawnPivot;
  // Resource path of the template.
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
  engine::TemplateHandle template_;
  int spawnedCount = 0;
};

}  // namespace game
