#pragma once
// A screen or popup: a component under the UI's windows layer that the UIController shows and
// hides. The plain form switches its object on and off; animated windows derive from
// UIAnimatedWindowBase. Windows read their arguments in ApplyWindowParameters and hand control
// back only through the callbacks of that record.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

class UIWindowBase : public engine::Component {
 public:
  using Action = std::function<void()>;

  virtual bool IsShowed() const;
  virtual void Disable();
  // Null parameters: shown as it is, ApplyWindowParameters is not called.
  virtual void Show(std::shared_ptr<UIWindowParameters> parameters);
  virtual void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters);
  virtual void Hide();
  virtual void Hide(Action onHiddenCallback);
  virtual void SetupCamera() {}

  const std::string& SoundOnShowing() const { return soundOnShowing; }
  void SetSoundOnShowing(std::string path) { soundOnShowing = std::move(path); }

  template <class V>
  void visit(V& v) {
    v("soundOnShowing", soundOnShowing);
  }

 protected:
  void PlayShowingSound() const;

  std::string soundOnShowing;  // clip path under "Sounds"; empty: silent
};

}  // namespace game
