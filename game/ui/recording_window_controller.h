#pragma once
// Stands in for the scene's windows where they do not exist yet (tests, the soak, headless runs,
// the game until its screens land): records every opening and, one tick of the UnscaledTime layer
// later, answers as the window's default button would (the start button, "next", "continue",
// "retry", one free chest, the progress item turned down); nothing is answered while a transition
// window covers the screen. With answering off, tests answer
// through the recorded parameters themselves.
#include <deque>
#include <memory>
#include <vector>

#include "framework/update/updatable.h"
#include "game/ui/window_controller.h"

namespace game {

class RecordingWindowController final : public IWindowController, public framework::IUpdatable {
 public:
  struct Opening {
    EWindow window;
    std::shared_ptr<UIWindowParameters> parameters;
    bool asScreen;  // ChangeScreenUITo, not Show
    double time;    // game seconds at the opening
  };

  // Becomes the current controller and joins UnscaledTime; leaves both when it goes.
  explicit RecordingWindowController(bool answerWithDefaultButton = true);
  ~RecordingWindowController() override;
  RecordingWindowController(const RecordingWindowController&) = delete;
  RecordingWindowController& operator=(const RecordingWindowController&) = delete;

  void ChangeScreenUITo(EWindow window, std::shared_ptr<UIWindowParameters> parameters, bool showEventIfAlreadyOpened) override;
  void Show(EWindow window, std::shared_ptr<UIWindowParameters> parameters) override;

  const std::vector<Opening>& openings() const { return openings_; }
  // Opening order as window names, for tests.
  std::vector<std::string_view> OpenedWindowNames() const;
  void ClearRecord() { openings_.clear(); }
  // Off: nothing answers (what is already due is dropped); tests then answer through the records.
  void SetAnswerWithDefaultButton(bool answer) {
    answerWithDefaultButton_ = answer;
    if (!answer) pending_.clear();
  }
  // The recorded windows are kept from this many openings on; older ones are dropped (long runs).
  void SetRecordLimit(size_t limit) { recordLimit_ = limit; }
  EWindow CurrentScreen() const { return currentScreen_; }
  // Answers what is due now, as the next tick would.
  void AnswerPending();

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float) override { AnswerPending(); }

 private:
  void Record(EWindow window, std::shared_ptr<UIWindowParameters> parameters, bool asScreen);
  void Answer(const Opening& opening);

  bool answerWithDefaultButton_;
  std::vector<Opening> openings_;
  std::deque<Opening> pending_;
  size_t recordLimit_ = 256;  // 0: keep all
  // Set while a transition window covers the screen: nothing under it is answered until it hides.
  std::shared_ptr<bool> covered_ = std::make_shared<bool>(false);
  EWindow currentScreen_ = EWindow::StartScreenUI;
  bool hasScreen_ = false;
};

}  // namespace game
