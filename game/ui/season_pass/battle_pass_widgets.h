/*
 * Declares small components that each hold template-filled references and treat an unset one as a
 * reason to do nothing. The experience text and the bar manage their own subscription through
 * enable, disable and destroy, while the button, the header counters and the icon wait to be
 * called.
 */
#pragma once
// The season-pass screen's smaller parts: the button that buys the next stage, the header's
// counters with their flying icons, the experience text and bar, and the premium icon.
#include <string>

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"
#include "framework/ui/currency_animator.h"
#include "framework/ui/rect_progress_bar.h"
#include "game/ui/widgets/player_currency_indicator.h"

namespace game {

class BattlePassUnlockNextStageButton : public framework::AnimatedButton {
 public:
  // An unset label and an empty one both give an empty string, so the result does not tell them
  // apart.
  std::string NextStageCostText() const { return nextStageCostTextField ? nextStageCostTextField->text() : std::string(); }
  // The caller supplies finished text; the button keeps no cost of its own.
  void SetNextStageCostText(const std::string& text) {
    if (nextStageCostTextField) nextStageCostTextField->SetText(text);
  }

  template <class V>
  void visit(V& v) {
    AnimatedButton::visit(v);
    v("nextStageCostTextField", nextStageCostTextField);
  }

 private:
  engine::Ref<engine::TextLabel> nextStageCostTextField;
};

class BattlePassHeaderCurrencyGroup : public engine::Component {
 public:
  // The same icon count goes to the count-up for any amount: gains of 3 and 500 both pass 10.
  static constexpr int kClaimIcons = 10;

  // Puts both indicators in manual mode; nothing in this class switches them back.
  void SetManualUpdateMode();
  // Takes the balances on both sides of the change, not the gain: for 50 added to 200, pass 200
  // and 250.
  void SetCurrencyAnimated(engine::RectTransform* start, int before, int after);
  void SetPremiumCurrencyAnimated(engine::RectTransform* start, int before, int after);

  template <class V>
  void visit(V& v) {
    v("currencyIndicator", currencyIndicator);
    v("premiumCurrencyIndicator", premiumCurrencyIndicator);
    v("currencyDropAnimator", currencyDropAnimator);
    v("premiumCurrencyDropAnimator", premiumCurrencyDropAnimator);
  }

 private:
  engine::Ref<PlayerCurrencyIndicator> currencyIndicator;
  engine::Ref<PlayerPremiumCurrencyIndicator> premiumCurrencyIndicator;
  engine::Ref<framework::CurrencyAnimator> currencyDropAnimator;
  engine::Ref<framework::CurrencyAnimator> premiumCurrencyDropAnimator;
};

// "{0}/{1}": the experience gained since the current stage and the experience the next stage needs.
class BattlePassExperienceTextValue : public engine::Component {
 public:
  void Refresh();

  template <class V>
  void visit(V& v) {
    v("experienceValueTextField", experienceValueTextField);
    v("experienceValueTextFormat", experienceValueTextFormat);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A component destroyed while still subscribed must not leave a handler bound to it; listening_
  // makes the repeat call after a disable harmless.
  void OnDestroy() override { OnDisable(); }

 private:
  void OnExperienceChanged(int) { Refresh(); }

  engine::Ref<engine::TextLabel> experienceValueTextField;
  std::string experienceValueTextFormat = "{0}/{1}";
  bool listening_ = false;
};

class BattlePassProgressBar : public engine::Component {
 public:
  // Applies to a change while enabled, however large the step, so a bigger gain fills faster
  // rather than longer.
  static constexpr float kFillSeconds = 1.0f;

  framework::RectProgressBar* Bar() const { return bar.get(); }

  template <class V>
  void visit(V& v) {
    v("bar", bar);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  void OnExperienceChanged(int);

  engine::Ref<framework::RectProgressBar> bar;
  bool listening_ = false;
};

class BattlePassPremiumIcon : public engine::Component {
 public:
  // Also activates the icon's object, so no SetActive(true) is needed first, and the icon shows
  // even without a particle effect.
  void PlayPremiumUnlock();
  void SetActive(bool active);

  template <class V>
  void visit(V& v) {
    v("unlockParticle", unlockParticle);
  }

 private:
  engine::Ref<engine::ParticleSystem> unlockParticle;
};

}  // namespace game
