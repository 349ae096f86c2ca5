#pragma once
// The publisher stand-in's adverts on screen: a full-screen window over everything with a
// countdown and a close button. A rewarded advert earns its reward only when its countdown has
// run out before the player closes it; an interstitial is the same without a reward. Adverts
// asked for while one plays wait their turn. The window counts in unscaled time, so it runs
// while the game is frozen.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text_label.h"
#include "sdk/publisher/zunder_stand_in.h"

namespace sdk::publisher {

class AdvertWindow : public engine::Component, public IAdvertPresenter {
 public:
  static constexpr float kRewardedSeconds = 5.0f;
  static constexpr float kInterstitialSeconds = 3.0f;

  // Makes the window (kept across scene loads); it plays the stand-in's adverts until destroyed.
  static AdvertWindow& Install();

  void Play(AdvertKind kind, std::string_view placement, std::function<void(bool)> onClosed) override;
  // The close button.
  void Close();

  bool IsPlaying() const { return playing_; }
  float SecondsLeft() const { return secondsLeft_; }
  engine::GameObject& screen() const { return *screen_; }
  const engine::TextLabel& countdownLabel() const { return *countdown_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct Advert {
    AdvertKind kind;
    std::string placement;
    std::function<void(bool)> onClosed;
  };

  void Build();
  void StartNext();
  void ShowCountdown();

  std::deque<Advert> queue_;
  Advert current_{AdvertKind::Interstitial, {}, nullptr};
  bool playing_ = false;
  float secondsLeft_ = 0.0f;
  int shownSeconds_ = -1;
  engine::Ref<engine::GameObject> screen_;
  engine::Ref<engine::TextLabel> title_;
  engine::Ref<engine::TextLabel> placement_;
  engine::Ref<engine::TextLabel> countdown_;
};

}  // namespace sdk::publisher
