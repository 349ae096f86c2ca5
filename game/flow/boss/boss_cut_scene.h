#pragma once
// The boss's entrance before a boss race: the scene stands on the road ahead of the player, the
// player's car and the boss car roll the last metres to their grid places, the figure plays its
// arrival and, on the start button, its countdown; both end in a delayed call by name ("OnArriveCompleted",
// "OnCountdownCompleted", scaled time). After the start the scene stays until the player has
// driven playerDistToHideScene metres.
//
// The scene object is this component's own: Hide() deactivates it, so its delayed calls wait and
// its frame check stops while it is hidden. It takes its figure's pose and hides itself when first
// activated, so a builder fills its fields on an inactive object. Register the type with
// RegisterBossCutSceneComponent().
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game {

class CarActor;
class LevelPrefabConfig;

class BossCutScene final : public engine::Component {
 public:
  // Metres and seconds.
  float distanceFromPlayer = 10.0f;
  float carArriveDist = 5.0f;
  float carArriveTime = 2.0f;
  float arriveDuration = 5.0f;
  float countdownDuration = 3.0f;
  float playerDistToHideScene = 50.0f;

  engine::Ref<engine::Animator> dummyAnim;
  engine::Ref<engine::Transform> cameraTarget;
  std::string arriveTrigger = "Arrive";
  std::string dummyCountdownTrigger = "Countdown";

  // The scene of the main scene; null when there is none.
  static BossCutScene* Current() { return s_Current.get(); }
  engine::Transform* CameraTarget() const { return cameraTarget.get(); }

  void SetData(LevelPrefabConfig* levelConfig, CarActor* player, CarActor* boss);
  void PlayArrive(std::function<void()> onFinish);
  void PlayCountdown(std::function<void()> onFinish);
  void HideAfterPlayerStart();
  void Show();
  void Hide();

  // Delayed calls by name.
  void OnArriveCompleted();
  void OnCountdownCompleted();

  template <class V>
  void visit(V& v) {
    v("distanceFromPlayer", distanceFromPlayer);
    v("carArriveDist", carArriveDist);
    v("carArriveTime", carArriveTime);
    v("arriveDuration", arriveDuration);
    v("countdownDuration", countdownDuration);
    v("playerDistToHideScene", playerDistToHideScene);
    v("dummyAnim", dummyAnim);
    v("cameraTarget", cameraTarget);
    v("arriveTrigger", arriveTrigger);
    v("dummyCountdownTrigger", dummyCountdownTrigger);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void PlayCarsArrive(const engine::Vector3& roadForward);
  static void PlayCarArrive(CarActor& car, engine::Tween& move, const engine::Vector3& offset, float time);
  void SetDummyTrigger(const std::string& trigger);
  // The car given with the data; the race's player car before any boss race.
  CarActor* Player() const;

  static engine::Ref<BossCutScene> s_Current;

  engine::Ref<LevelPrefabConfig> levelPrefabConfig;
  engine::Ref<CarActor> playerCar;
  engine::Ref<CarActor> bossCar;
  std::function<void()> arriveCallback;
  std::function<void()> countdownCallback;
  engine::Tween playerCarMove;
  engine::Tween bossCarMove;
  engine::Vector3 dummyStartPos;
  engine::Quaternion dummyStartRot;
  bool hideAfterPlayerMove = false;
  float playerStartDist = 0.0f;
};

void RegisterBossCutSceneComponent();

}  // namespace game
