#pragma once
// The level's pools of what set pieces make mid-race (a cannon's shots, a spawner's crates), made
// when the level loads so that a race makes none: the entries name each template by resource path
// with how many copies to make. The copies stand under the pools' object and go with the level. A
// pool that runs dry makes one more copy, silently (a shot or a crate that vanished in flight would
// show; one more object does not).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "framework/pools/multiple_objects_pool.h"
#include "framework/pools/object_pool_manager.h"
#include "game/race/trackside/pooled_set_piece.h"

namespace game {

struct SetPiecePoolEntry : framework::IPoolObjectData {
  std::string m_Prefab;  // resource path of the template
  int m_StartCount = 0;
  // Made from the path when the pools are built.
  framework::ObjectTemplate prefab;

  const framework::ObjectTemplate& Prefab() const override { return prefab; }
  int StartCount() const override { return m_StartCount; }

  template <class V>
  void visit(V& v) {
    v("m_Prefab", m_Prefab);
    v("m_StartCount", m_StartCount);
  }
};

class SetPiecePools final : public framework::ObjectPoolManager<SetPiecePools, SetPiecePoolEntry, PooledSetPiece> {
 public:
  // Builds the pools under this object; an entry whose template is missing is logged and left out.
  void Init() override;

  // Logs an error naming `owner` when the level has no pool of `path`; false then.
  static bool HasPool(std::string_view path, const engine::Component& owner);
  // A parked copy of `path` (made now when none is free), or null without such a pool.
  static PooledSetPiece* Take(std::string_view path) { return GetObjectByName(path); }
  // Called by a copy being destroyed: the pools drop it.
  static void ForgetDestroyed();

  template <class V>
  void visit(V& v) {
    v("objectsInPoolData", objectsInPoolData);
  }

 protected:
  void OnCreate() override;
};

}  // namespace game
