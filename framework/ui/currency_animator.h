#pragma once
// Coins (or gems, cups) flying from where a reward appears to its counter: each icon scatters
// around the start, then flies to the finish, lands and goes back to a pool of disabled images.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/tween_sequence.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace framework {

class CurrencyAnimator : public engine::Component {
 public:
  engine::Vector2 CurrencyImageSize{100.0f, 100.0f};
  std::string CurrencyImage;  // a sprite of the game's atlas by name
  float CurrencyAnimationDuration = 1.0f;
  float CurrencySpawnRadius = 100.0f;
  float CurrencySpawnDurationMultiplier = 1.0f;
  engine::Ref<engine::RectTransform> targetObject;
  engine::Ref<engine::RectTransform> CurrencyStart;
  engine::Ref<engine::RectTransform> CurrencyFinish;

  void PlayCurrency(int count);
  // `onDelivered` runs once per icon as it lands.
  void PlayCurrency(int count, std::function<void()> onDelivered);

  engine::Image& SpawnImage(const std::shared_ptr<engine::Sprite>& sprite, engine::Vector2 size);
  void ReturnToPool(engine::Image& image);
  // `from`'s pivot as an anchored position under `to`.
  static engine::Vector2 PositionRelative(const engine::RectTransform& from, const engine::RectTransform& to);
  // A size punch of the finish (the counter taking the coins).
  void CurrencyFinishAnimation();
  static engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }

  size_t pooledImageCount() const { return _imagePool.size(); }

  template <class V>
  void visit(V& v) {
    v("CurrencyImageSize", CurrencyImageSize);
    v("CurrencyImage", CurrencyImage);
    v("CurrencyAnimationDuration", CurrencyAnimationDuration);
    v("CurrencySpawnRadius", CurrencySpawnRadius);
    v("CurrencySpawnDurationMultiplier", CurrencySpawnDurationMultiplier);
    v("targetObject", targetObject);
    v("CurrencyStart", CurrencyStart);
    v("CurrencyFinish", CurrencyFinish);
  }

 protected:
  void OnDestroy() override { finishPunch.Kill(); }

 private:
  void Fly(engine::Image& icon, const std::shared_ptr<std::function<void()>>& onDelivered);
  void FlyToFinish(engine::Image& icon, const std::shared_ptr<std::function<void()>>& onDelivered);

  std::deque<engine::Ref<engine::Image>> _imagePool;
  engine::Sequence finishPunch;
  bool finishPunchBuilt = false;
  std::shared_ptr<engine::Sprite> sprite;
};

}  // namespace framework
