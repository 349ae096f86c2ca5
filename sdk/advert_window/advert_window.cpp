/*
 * Queues adverts and plays them one at a time on a canvas built in code. Play adds to the queue,
 * and StartNext takes the front entry when nothing is playing. Update runs the countdown down, but
 * only Close ends an advert: it decides the reward, then starts the next one. An advert whose
 * countdown has run out therefore stays up until it is closed. OnCreate builds the widgets before
 * it offers the window as presenter, so the first Play finds them in place.
 */
#include "sdk/advert_window/advert_window.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/string_format.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "sdk/publisher/zunder.h"

namespace sdk::publisher {
namespace {

// Drawn over every window of the game.
constexpr int kSortingOrder = 32000;

engine::RectTransform& AddRect(engine::GameObject& parent, const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                               engine::Vector2 position = {}, engine::Vector2 size = {}) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return *rect;
}

engine::TextLabel& AddLabel(engine::GameObject& parent, const char* name, float anchorY, float height, float fontSize) {
  // The x anchors span 8% to 92% of the parent, so a width delta of 0 gives a label 756 units wide
  // on the 900-unit panel.
  engine::RectTransform& rect = AddRect(parent, name, {0.08f, anchorY}, {0.92f, anchorY}, {0, 0}, {0, height});
  auto* label = rect.gameObject().AddComponent<engine::TextLabel>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAlignment::Center);
  label->SetBestFit(true);
  // A long text may shrink to half the asked size: the title's 80 goes down to 40 at the least.
  label->SetBestFitSizes(fontSize * 0.5f, fontSize);
  label->SetColor(engine::Color::white);
  label->SetRaycastTarget(false);
  return *label;
}

}  // namespace

AdvertWindow& AdvertWindow::Install() {
  engine::GameObject* object = engine::GameObject::Create("ZunderAdvertWindow");
  engine::Engine::Current().DontDestroyOnLoad(*object);
  return *object->AddComponent<AdvertWindow>();
}

void AdvertWindow::OnCreate() {
  Build();
  Zunder::StandIn().presenter = this;
}

void AdvertWindow::OnDestroy() {
  // Another window may have taken the presenter slot since; its registration must survive the end
  // of this one.
  if (Zunder::StandIn().presenter == this) Zunder::StandIn().presenter = nullptr;
}

void AdvertWindow::Build() {
  engine::GameObject* root = engine::GameObject::Create("Screen", &transform());
  screen_ = root;
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kSortingOrder);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution({1080, 1920});
  root->AddComponent<engine::GraphicRaycaster>();
  // The backdrop takes every touch, so nothing of the game below reacts while the advert plays.
  auto* backdrop = root->AddComponent<engine::Image>();
  backdrop->SetColor({0.06f, 0.07f, 0.12f, 0.97f});

  engine::RectTransform& panel = AddRect(*root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 900});
  auto* panelImage = panel.gameObject().AddComponent<engine::Image>();
  panelImage->SetSpriteName("panel");
  panelImage->SetType(engine::ImageType::Sliced);
  panelImage->SetRaycastTarget(false);
  engine::RectTransform& icon = AddRect(panel.gameObject(), "Icon", {0.5f, 0.62f}, {0.5f, 0.62f}, {0, 0}, {300, 300});
  auto* iconImage = icon.gameObject().AddComponent<engine::Image>();
  iconImage->SetSpriteName("advert");
  iconImage->SetPreserveAspect(true);
  iconImage->SetRaycastTarget(false);
  title_ = &AddLabel(panel.gameObject(), "Title", 0.9f, 120, 80);
  placement_ = &AddLabel(panel.gameObject(), "Placement", 0.3f, 70, 36);
  countdown_ = &AddLabel(panel.gameObject(), "Countdown", 0.14f, 110, 64);

  engine::RectTransform& close = AddRect(*root, "Close", {1, 1}, {1, 1}, {-110, -230}, {150, 150});
  auto* closeImage = close.gameObject().AddComponent<engine::Image>();
  closeImage->SetSpriteName("close");
  closeImage->SetPreserveAspect(true);
  auto* closeButton = close.gameObject().AddComponent<engine::Button>();
  // The handler tests this reference on each click, so it does not rely on the window still being
  // there.
  engine::Ref<AdvertWindow> self = this;
  closeButton->onClick().Subscribe([self] {
    if (self) self->Close();
  });
  root->SetActive(false);
}

void AdvertWindow::Play(AdvertKind kind, std::string_view placement, std::function<void(bool)> onClosed) {
  queue_.push_back({kind, std::string(placement), std::move(onClosed)});
  if (!playing_) StartNext();
}

void AdvertWindow::StartNext() {
  if (queue_.empty()) {
    playing_ = false;
    // The screen goes off only when no advert follows; between queued adverts it stays on.
    if (screen_) screen_->SetActive(false);
    return;
  }
  current_ = std::move(queue_.front());
  queue_.pop_front();
  playing_ = true;
  secondsLeft_ = current_.kind == AdvertKind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
  // The countdown never shows -1, so ShowCountdown below always writes the new advert's text.
  // Without this, a rewarded advert closed at 3 and followed by an interstitial starting at 3
  // would keep the old "Reward in 3".
  shownSeconds_ = -1;
  if (title_) title_->SetText(current_.kind == AdvertKind::Rewarded ? "Rewarded advert" : "Advert");
  if (placement_) placement_->SetText(current_.placement);
  ShowCountdown();
  if (screen_) screen_->SetActive(true);
}

void AdvertWindow::Update() {
  if (!playing_ || secondsLeft_ <= 0.0f) return;
  secondsLeft_ -= engine::Time::unscaledDeltaTime();
  ShowCountdown();
}

// Rounds the time up: 4.2 s shows 5 and 0.1 s shows 1. The final text thus appears only when
// secondsLeft_ is zero or below, the same test by which Close grants a reward.
void AdvertWindow::ShowCountdown() {
  // The label changes once a second, not every frame.
  const int seconds = secondsLeft_ > 0.0f ? static_cast<int>(std::ceil(secondsLeft_)) : 0;
  if (seconds == shownSeconds_ || !countdown_) return;
  shownSeconds_ = seconds;
  const bool rewarded = current_.kind == AdvertKind::Rewarded;
  if (seconds > 0)
    countdown_->SetText(engine::Format(rewarded ? "Reward in {0}" : "Advert ends in {0}", seconds));
  else
    countdown_->SetText(rewarded ? "Reward earned: close the advert" : "Advert over");
}

void AdvertWindow::Close() {
  if (!playing_) return;
  // The result and the callback are taken before StartNext, which overwrites current_ and
  // secondsLeft_ with the next advert's.
  const bool earned = current_.kind == AdvertKind::Rewarded && secondsLeft_ <= 0.0f;
  std::function<void(bool)> onClosed = std::move(current_.onClosed);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  current_.onClosed = nullptr;
  StartNext();
  // Called last, when the state is settled: a Play made from the callback starts at once if the
  // queue ran dry, or else waits behind the advert just started.
  if (onClosed) engine::Engine::Guard("AdvertWindow close callback", [&] { onClosed(earned); });
}

}  // namespace sdk::publisher
