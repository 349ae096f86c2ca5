#pragma once
// The game's button: the click animation, then the derived button's OnClick, then Clicked.
// Nothing happens while it is not interactable. The click animation's last frame calls
// OnClickAnimationCompletedCallbeck (an animator event), which raises ClickAnimationCompleted.
#include "framework/events/game_event.h"
#include "framework/ui/play_animation_on_button_click.h"

namespace engine {
class TextLabel;
}

namespace framework {

class AnimatedButton : public PlayAnimationOnButtonClick {
 public:
  GameEvent<> Clicked;
  GameEvent<> ClickAnimationCompleted;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }

  void OnPointerClick(engine::PointerEventData& data) override;
  virtual void OnClick() {}
  virtual void OnClickAnimationCompletedCallbeck();
  virtual void ClearAllEventsSubscriptions();

  void PlayCustomAnimation(int animationStateID);

  template <class V>
  void visit(V& v) {
    PlayAnimationOnButtonClick::visit(v);
    v("Interactable", interactable);
  }

 private:
  bool interactable = true;
};

// A button with a label whose text it reads and writes.
class AnimatedButtonText : public AnimatedButton {
 public:
  const std::string& Text() const;
  void SetText(std::string text);
  engine::TextLabel* textLabel() const { return textField.get(); }
  void SetTextField(engine::Ref<engine::TextLabel> label) { textField = std::move(label); }

  template <class V>
  void visit(V& v) {
    AnimatedButton::visit(v);
    v("textField", textField);
  }

 private:
  engine::Ref<engine::TextLabel> textField;
};

}  // namespace framework
