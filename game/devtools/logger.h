#pragma once
// The on-screen log console: every engine log message, errors red and warnings yellow, written into
// line objects of at most maxSymbolsPerOneTextComponent characters each. One console at a time; a
// second one destroys itself. Rich tags in the messages are drawn as colour and bold.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/devui/dev_ui.h"

namespace game {

class Logger : public engine::Component, public engine::DevUiWindow, public engine::LogSink {
 public:
  static constexpr const char* WARNING_COLOR_FORMAT = "<color=yellow>{0}</color>";
  static constexpr const char* ERROR_COLOR_FORMAT = "<color=red>{0}</color>";

  struct TextLine {
    std::string text;
    bool active = false;
  };

  static Logger* Instance() { return s_Instance; }
  // Into the console's current line; nothing without a console.
  static void Log(std::string_view text);
  void HandleLog(std::string_view logString, std::string_view stackTrace, engine::LogLevel type);
  void ToggleLog();
  void Clear();

  const std::vector<TextLine>& textComponentsPool() const { return pool; }
  bool scrollViewVisible() const { return scrollViewVisible_; }
  bool canvasVisible() const { return canvasVisible_; }
  void SetCanvasVisible(bool visible) { canvasVisible_ = visible; }

  bool logStackTrace = false;
  int maxSymbolsPerOneTextComponent = 10000;
  bool dontDestroyObject = true;

  void Write(engine::LogLevel level, std::string_view message) override { HandleLog(message, {}, level); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void DrawDevUi() override;

 private:
  void TakeNewActiveLine();
  void Append(std::string_view text);

  std::vector<TextLine> pool;
  size_t currentlyActiveTextComponent = 0;
  bool scrollViewVisible_ = false;
  bool canvasVisible_ = true;
  bool registered = false;
  static inline Logger* s_Instance = nullptr;
};

}  // namespace game
