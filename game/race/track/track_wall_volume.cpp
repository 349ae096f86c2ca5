#include "game/race/track/track_wall_volume.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace game {

void TrackWallVolume::OnCreate() {
  engine::BoxCollider* box = gameObject().GetComponent<engine::BoxCollider>();
  if (box == nullptr) {
    // Hundreds of walls are made while the level activates: each box is built once, already sized.
    gameObject().AddComponent<engine::BoxCollider>(size, true);
    return;
  }
  box->SetIsTrigger(true);
  box->SetSize(size);
}

}  // namespace game
