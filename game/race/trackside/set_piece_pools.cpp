/*
 * Builds the level's set-piece pools when their object is created and answers static queries about
 * them. Init gives each entry whose template loads a function that makes copies, then hands those
 * entries to one pool object. The static calls go through Current() and accept that there may be
 * no pools.
 */
#include "game/race/trackside/set_piece_pools.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"

namespace game {

void SetPiecePools::OnCreate() {
  ObjectPoolManager::OnCreate();
  Init();
}

void SetPiecePools::Init() {
  std::vector<SetPiecePoolEntry> found;
  for (const SetPiecePoolEntry& entry : objectsInPoolData) {
    engine::TemplateHandle handle = entry.m_Prefab.empty() ? nullptr : engine::ResourceStore::Current().Load<engine::Template>(entry.m_Prefab);
    if (handle == nullptr) {
      engine::Log::Error(engine::Format("SetPiecePools \"{0}\": no template at \"{1}\"; it is not pooled.", name(), entry.m_Prefab));
      continue;
    }
    SetPiecePoolEntry& made = found.emplace_back(entry);
    // The lambda keeps its own copy of the handle, since the pool can ask for more copies long
    // after this loop.
    made.prefab = {entry.m_Prefab, [handle](engine::Transform* parent) { return handle->Instantiate(parent); }};
  }
  objectsPool = std::make_unique<framework::MultipleObjectsPool<SetPiecePoolEntry, PooledSetPiece>>(found, &transform());
}

bool SetPiecePools::HasPool(std::string_view path, const engine::Component& owner) {
  SetPiecePools* pools = Current();
  if (pools != nullptr && pools->objectsPool != nullptr && pools->objectsPool->HasPool(path)) return true;
  engine::Log::Error(engine::Format("{0} \"{1}\": the level has no pool of \"{2}\"; it makes nothing.", owner.TypeName(),
                                    owner.name(), path));
  return false;
}

void SetPiecePools::ForgetDestroyed() {
  // No pools is not an error here, unlike in HasPool: there is then nothing to drop the copy from.
  if (SetPiecePools* pools = Current(); pools != nullptr && pools->objectsPool != nullptr) pools->objectsPool->ForgetDestroyed();
}

}  // namespace game
