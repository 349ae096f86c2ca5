#include "game/race/trackside/object_spawner.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/race/trackside/set_piece_pools.h"

namespace game {

void Object_Spawner::Start() {
  hasPool = SetPiecePools::HasPool(spawnTemplate, *this);
  if (timer <= 0.0f) {
    engine::Log::Error(engine::Format("Object_Spawner \"{0}\": period {1} s is not above 0; it spawns nothing.", name(), timer));
    return;
  }
  if (hasPool) InvokeRepeating("SpawnObj", timer, timer);
}

void Object_Spawner::SpawnObj() {
  // Its pivot went with the part of the level that held it: nothing more to spawn under.
  if (spawnPivot == nullptr || !hasPool) {
    CancelInvoke("SpawnObj");
    return;
  }
  PooledSetPiece* copy = SetPiecePools::Take(spawnTemplate);
  if (copy == nullptr) return;
  copy->Unpark(spawnPivot->position(), spawnPivot->rotation());
  ++spawnedCount;
}

}  // namespace game
