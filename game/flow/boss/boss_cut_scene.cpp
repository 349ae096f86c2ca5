/*
 * Stages the entrance in two timed phases, each handing control back through a callback. SetData
 * supplies the cars and level that PlayArrive places things by, so it comes first; PlayCountdown
 * then runs its own wait. HideAfterPlayerStart arms a distance check that Update carries out. Cars
 * and level are tested before use: a missing one drops its part of the staging, while the callback
 * is still scheduled.
 */
#include "game/flow/boss/boss_cut_scene.h"

#include <cmath>
#include <utility>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/resources/template_fields.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_slices_map.h"

namespace game {

engine::Ref<BossCutScene> BossCutScene::s_Current;

void BossCutScene::OnCreate() {
  s_Current = this;
  if (engine::Animator* dummy = dummyAnim.get()) {
    // Show() puts the figure back to this pose, so it has to be read before an animation moves the
    // figure.
    dummyStartPos = dummy->transform().localPosition();
    dummyStartRot = dummy->transform().localRotation();
  }
  Hide();
}

void BossCutScene::OnDestroy() {
  // A scene created later may already have taken s_Current; its registration must survive this
  // one's end.
  if (s_Current.get() == this) s_Current = nullptr;
  playerCarMove.Kill();
  bossCarMove.Kill();
}

void BossCutScene::SetData(LevelPrefabConfig* levelConfig, CarActor* player, CarActor* boss) {
  levelPrefabConfig = levelConfig;
  playerCar = player;
  bossCar = boss;
}

void BossCutScene::PlayArrive(std::function<void()> onFinish) {
  Show();
  // A common race start leaves the hide request behind; this arrival is a new start.
  hideAfterPlayerMove = false;
  SetDummyTrigger(arriveTrigger);
  LevelPrefabConfig* level = levelPrefabConfig.get();
  const RoadSlicesMap* map = level != nullptr ? level->GetRoadSlicesMap() : nullptr;
  if (CarActor* player = playerCar.get(); player != nullptr && map != nullptr) {
    // Both slices are taken before PlayCarsArrive moves the player's car. With the player at 20
    // and distanceFromPlayer at 10, the scene stands at the slice for distance 30.
    const RoadSliceNative carSlice = map->EvaluateByDistance(player->DistanceFromStart(), false);
    const RoadSliceNative sceneSlice = map->EvaluateByDistance(player->DistanceFromStart() + distanceFromPlayer, false);
    PlayCarsArrive(carSlice.Forward());
    transform().SetPositionAndRotation(sceneSlice.CenterPointPosition(),
                                       engine::Quaternion::LookRotation(sceneSlice.Forward(), sceneSlice.Normal()));
    if (engine::Transform* target = cameraTarget.get()) {
      // Read after the cars were set back, so the camera target lies midway between the places
      // where their roll begins. Without a boss car both positions are the player's and the
      // midpoint is the player's car.
      const engine::Vector3 playerPosition = player->transform().position();
      const engine::Vector3 bossPosition = bossCar ? bossCar->transform().position() : playerPosition;
      target->SetPositionAndRotation((playerPosition + bossPosition) * 0.5f,
                                     engine::Quaternion::LookRotation(player->transform().forward()));
    }
  }
  arriveCallback = std::move(onFinish);
  // Dropping a pending call first makes a repeated PlayArrive restart the wait, so the new
  // callback is not fired early by the old timer.
  CancelInvoke("OnArriveCompleted");
  Invoke("OnArriveCompleted", arriveDuration);
}

void BossCutScene::PlayCarsArrive(const engine::Vector3& roadForward) {
  const engine::Vector3 offset = roadForward * carArriveDist;
  if (CarActor* player = playerCar.get()) PlayCarArrive(*player, playerCarMove, offset, carArriveTime);
  if (CarActor* boss = bossCar.get()) PlayCarArrive(*boss, bossCarMove, offset, carArriveTime);
}

void BossCutScene::PlayCarArrive(CarActor& car, engine::Tween& move, const engine::Vector3& offset, float time) {
  // The car's present place is the goal of the roll. With the road along +z, a car at z = 100 and
  // carArriveDist 5 is put at 95 and driven back to 100 over carArriveTime.
  const engine::Vector3 target = car.transform().position();
  car.transform().SetPosition(target - offset);
  move.Kill();
  move = engine::Tweens::Move(car.transform(), target, time);
}

void BossCutScene::PlayCountdown(std::function<void()> onFinish) {
  SetDummyTrigger(dummyCountdownTrigger);
  countdownCallback = std::move(onFinish);
  CancelInvoke("OnCountdownCompleted");
  Invoke("OnCountdownCompleted", countdownDuration);
}

void BossCutScene::OnArriveCompleted() {
  // The member is emptied before the call, so the callback runs once and may itself start another
  // arrival without its new callback being wiped afterwards.
  std::function<void()> callback = std::exchange(arriveCallback, nullptr);
  if (callback) callback();
}

void BossCutScene::OnCountdownCompleted() {
  std::function<void()> callback = std::exchange(countdownCallback, nullptr);
  if (callback) callback();
}

void BossCutScene::HideAfterPlayerStart() {
  hideAfterPlayerMove = true;
  CarActor* player = Player();
  playerStartDist = player != nullptr ? player->DistanceFromStart() : 0.0f;
}

void BossCutScene::Update() {
  if (!hideAfterPlayerMove) return;
  CarActor* player = Player();
  // The distance is measured from the point stored by HideAfterPlayerStart, in either direction:
  // from 20 with a limit of 50, the scene goes at 70. With no player the check stays armed.
  if (player == nullptr || std::abs(player->DistanceFromStart() - playerStartDist) < playerDistToHideScene) return;
  hideAfterPlayerMove = false;
  Hide();
}

CarActor* BossCutScene::Player() const {
  if (CarActor* player = playerCar.get()) return player;
  return PlayerCarActor::Current();
}

void BossCutScene::Show() {
  // The pose is restored before activation, so a second showing does not begin where the last
  // countdown left the figure.
  if (engine::Animator* dummy = dummyAnim.get()) dummy->transform().SetLocalPositionAndRotation(dummyStartPos, dummyStartRot);
  gameObject().SetActive(true);
}

void BossCutScene::Hide() { gameObject().SetActive(false); }

void BossCutScene::SetDummyTrigger(const std::string& trigger) {
  // An empty trigger name turns that animation off; the timed callback does not depend on it.
  if (engine::Animator* dummy = dummyAnim.get(); dummy != nullptr && !trigger.empty()) dummy->SetTrigger(trigger);
}

void RegisterBossCutSceneComponent() {
  static const bool registered = [] {
    engine::RegisterTemplateComponent<BossCutScene>("BossCutScene")
        .Operation("OnArriveCompleted", &BossCutScene::OnArriveCompleted)
        .Operation("OnCountdownCompleted", &BossCutScene::OnCountdownCompleted);
    return true;
  }();
  (void)registered;
}

}  // namespace game
