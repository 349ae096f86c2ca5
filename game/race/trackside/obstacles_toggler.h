#pragma once
// Changes the track for the player's later laps: after the first lap some obstacles appear and
// others go; after the second the finish effect shows.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "framework/utils/object_extensions.h"

namespace game {

class ObstaclesToggler final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objectsON;
  std::vector<engine::Ref<engine::GameObject>> objectsOFF;
  engine::Ref<engine::GameObject> finishFX;

  void OnLapCompletedByPlayer(int lapsCompleted);

  template <class V>
  void visit(V& v) {
    v("objectsON", objectsON);
    v("objectsOFF", objectsOFF);
    v("finishFX", finishFX);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

using framework::SetObjectsActive;

}  // namespace game
