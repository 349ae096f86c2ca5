#include "game/race/track/track_wall_volume.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace game {

void TrackWallVolume::OnCreate() {
  engine::BoxCollider* box = gameObject().GetComponent<engine::BoxCollider>();
  if (box == nullptr) box = gameObject().AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
}

}  // namespace game
