/*
 * Flies reward icons in two tweened legs: out to a random point near the start, then on to the
 * finish. PlayCurrency takes one image per icon from the pool, or creates it under targetObject,
 * and the end of the first leg starts the second, which pools the image again and then reports the
 * delivery. CurrencyStart, CurrencyFinish and targetObject must be set before playing. A landing
 * does not start CurrencyFinishAnimation; that is left to the caller.
 */
#include "framework/ui/currency_animator.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/string_format.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_tweens.h"

namespace framework {

namespace {

// The pivot in the rectangle's own space (0 unless the rectangle is off its pivot).
engine::Vector2 PivotOffset(const engine::RectTransform& r) {
  const engine::Rect rect = r.rect();
  return {rect.x + rect.width * r.pivot().x, rect.y + rect.height * r.pivot().y};
}

}  // namespace

void CurrencyAnimator::PlayCurrency(int count) {
  PlayCurrency(count, [] {});
}

void CurrencyAnimator::PlayCurrency(int count, std::function<void()> onDelivered) {
  if (count <= 0) return;
  // Looked up only while no sprite is held, so changing CurrencyImage after a successful lookup
  // has no effect.
  if (sprite == nullptr && !CurrencyImage.empty()) sprite = engine::SpriteAtlas::Find(CurrencyImage);
  // All icons of one call share a single callback object, so state kept inside it, such as a
  // running count, carries over from icon to icon.
  const auto delivered = std::make_shared<std::function<void()>>(std::move(onDelivered));
  for (int i = 0; i < count; ++i) Fly(SpawnImage(sprite, CurrencyImageSize), delivered);
}

void CurrencyAnimator::Fly(engine::Image& icon, const std::shared_ptr<std::function<void()>>& onDelivered) {
  engine::RectTransform& rect = *icon.rectTransform();
  const engine::Vector2 start = PositionRelative(CurrencyStart.Checked(), targetObject.Checked());
  rect.SetAnchoredPosition(start);
  // Scatter draws come from the cosmetic stream: they must not move the race's sequence.
  engine::RandomStream& random = engine::Random::Cosmetic();
  const float angle = static_cast<float>(random.Range(0, 360));
  const engine::Vector3 direction = engine::Quaternion::Euler(0.0f, 0.0f, angle) * engine::Vector3{-1.0f, 0.0f, 0.0f};
  // The direction has length 1, so a radius of 100 and a draw of 0.5 put the icon 50 units from
  // the start.
  const engine::Vector2 scatter = start + XY(direction) * (CurrencySpawnRadius * random.Value());
  // A separate draw from the distance: icons end this leg at different times and so reach the
  // finish spread out, not in one clump.
  const float duration = CurrencyAnimationDuration * random.Value() * CurrencySpawnDurationMultiplier;
  engine::Ref<CurrencyAnimator> self(this);
  engine::Ref<engine::Image> iconRef(icon);
  // The tween can outlive the animator or the icon, so both are checked on completion; if either
  // is gone, the flight ends without a delivery.
  engine::UiTweens::AnchorPos(rect, scatter, duration).OnComplete([self, iconRef, onDelivered] {
    if (self && iconRef) self->FlyToFinish(*iconRef, onDelivered);
  });
}

void CurrencyAnimator::FlyToFinish(engine::Image& icon, const std::shared_ptr<std::function<void()>>& onDelivered) {
  const engine::Vector2 finish = PositionRelative(CurrencyFinish.Checked(), targetObject.Checked());
  engine::Ref<CurrencyAnimator> self(this);
  engine::Ref<engine::Image> iconRef(icon);
  engine::UiTweens::AnchorPos(*icon.rectTransform(), finish, CurrencyAnimationDuration).OnComplete([self, iconRef, onDelivered] {
    if (!self || !iconRef) return;
    // Pooled before the callback runs, so a callback that plays more currency can already reuse
    // this image.
    self->ReturnToPool(*iconRef);
    (*onDelivered)();
  });
}

engine::Image& CurrencyAnimator::SpawnImage(const std::shared_ptr<engine::Sprite>& spriteToShow, engine::Vector2 size) {
  engine::Image* image = nullptr;
  while (image == nullptr && !_imagePool.empty()) {
    image = _imagePool.front().get();  // an icon destroyed with its parent is gone from the pool
    _imagePool.pop_front();
  }
  if (image != nullptr) {
    image->gameObject().SetActive(true);
  } else {
    auto* object = engine::GameObject::Create(engine::Format("Image_{0}", engine::Random::Cosmetic().Range(10000, 100000)),
                                              &targetObject.Checked().transform());
    object->AddComponent<engine::RectTransform>();
    image = object->AddComponent<engine::Image>();
  }
  // A reused image still has its last user's size, scale, colour and sprite, so everything is set
  // again for both cases.
  engine::RectTransform& rect = *image->rectTransform();
  rect.SetSizeDelta(size);
  rect.transform().SetLocalScale(engine::Vector3::one);
  rect.transform().SetPosition(engine::Vector3::zero);
  image->SetRaycastTarget(false);
  image->SetColor(engine::Color::white);
  image->SetSprite(spriteToShow);
  return *image;
}

// Return an image once per spawn: a second return would queue it twice and let two flights share
// it.
void CurrencyAnimator::ReturnToPool(engine::Image& image) {
  image.gameObject().SetActive(false);
  _imagePool.emplace_back(image);
}

// Goes through screen space, so the two rectangles need not share a parent.
engine::Vector2 CurrencyAnimator::PositionRelative(const engine::RectTransform& from, const engine::RectTransform& to) {
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, from.transform().position()) + PivotOffset(from);
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, screen, nullptr, local);
  return to.anchoredPosition() + local - PivotOffset(to);
}

void CurrencyAnimator::CurrencyFinishAnimation() {
  engine::RectTransform& finish = CurrencyFinish.Checked();
  // The first call remembers the finish's size and builds the punch, for example 40 to 88 and back
  // to 40. Without auto-kill the sequence survives its end and can be restarted by later calls.
  if (!finishPunchBuilt) {
    const engine::Vector2 size = finish.sizeDelta();
    finishPunch = engine::Sequence::Create();
    finishPunch.Append(engine::UiTweens::SizeDelta(finish, size * 2.2f, 0.05f)).Append(engine::UiTweens::SizeDelta(finish, size, 0.2f));
    finishPunch.SetAutoKill(false);
    finishPunchBuilt = true;
    return;
  }
  // A punch under way is left to finish, so coins landing close together do not keep resetting it.
  if (!finishPunch.IsPlaying()) finishPunch.Restart();
}

}  // namespace framework
