#include "game/race/trackside/object_spawner.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/race/trackside/set_piece_template.h"

namespace game {

void Object_Spawner::Start() {
  template_ = LoadSetPieceTemplate(spawnTemplate, *this);
  if (timer <= 0.0f) {
    engine::Log::Error(engine::Format("Object_Spawner \"{0}\": period {1} s is not above 0; it spawns nothing.", name(), timer));
    return;
  }
  if (template_ != nullptr) InvokeRepeating("SpawnObj", timer, timer);
}

void Object_Spawner::SpawnObj() {
  // Its pivot went with the part of the level that held it: nothing more to spawn under.
  if (spawnPivot == nullptr || template_ == nullptr) {
    CancelInvoke("SpawnObj");
    return;
  }
  if (template_->Instantiate(spawnPivot.get()) != nullptr) ++spawnedCount;
}

}  // namespace game
