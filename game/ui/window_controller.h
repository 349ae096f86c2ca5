#pragma once
// How the race flow opens windows: the current screen changes to a window with its parameters
// record, or a window is shown over the current screen. The window answers through the record's
// callbacks, never by choosing its successor. The current controller is the scene's (null: no
// windows, as in headless races that skip them).
#include <memory>
#include <string_view>

#include "game/ui/ui_window_parameters.h"

namespace game {

enum class EWindow {
  StartScreenUI,
  CountdownScreenUI,
  GameplayScreenUI,
  LevelCompletedUI,
  UnlockProgressScreenUI,
  UnlockChestScreenUI,
  UpgradeScreenUI,
  CarsOfferScreenUI,
  BossLevelCompletedUI,
  BossMapScreenUI,
  BossLevelFailedUI,
  BossLevelFailedUINoReward,
  BossUnlockScreenUI,
  LevelTransitionWindowUI,
  GameOverScreenUI,
};

std::string_view WindowName(EWindow window);

class IWindowController {
 public:
  virtual ~IWindowController() = default;

  virtual void ChangeScreenUITo(EWindow window, std::shared_ptr<UIWindowParameters> parameters,
                                bool showEventIfAlreadyOpened) = 0;
  // Shown over the current screen, which stays current.
  virtual void Show(EWindow window, std::shared_ptr<UIWindowParameters> parameters) = 0;

  static IWindowController* Current() { return s_Current; }
  // The owner sets itself and clears it when it goes.
  static void SetCurrent(IWindowController* controller) { s_Current = controller; }

 private:
  static inline IWindowController* s_Current = nullptr;
};

}  // namespace game
