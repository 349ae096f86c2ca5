/*
 * Receives engine log messages as a sink, wraps them in colour tags and appends them to a pool of
 * text lines drawn in an ImGui window. HandleLog formats, Log routes to the one live instance, and
 * Append fills the active line, calling TakeNewActiveLine when the text does not fit. Clear only
 * marks lines inactive, so later messages reuse them. Entry 0 is a template that never becomes
 * active, and the line being written is the last in the pool.
 */
#include "game/devtools/logger.h"

#include <imgui.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/string_format.h"
#include "game/devtools/rich_text_view.h"

namespace game {

void Logger::OnCreate() {
  if (s_Instance != nullptr && s_Instance != this) {
    engine::Destroy(&gameObject());
    return;
  }
  s_Instance = this;
  if (dontDestroyObject) engine::Engine::Current().DontDestroyOnLoad(gameObject());
  pool.emplace_back();  // the template line, hidden
  TakeNewActiveLine();
  scrollViewVisible_ = false;  // the console starts hidden
}

void Logger::OnEnable() {
  // A duplicate on its way out must neither draw nor receive messages.
  if (s_Instance != this) return;
  engine::DevUi::Add(this);
  // The sink stays registered through OnDisable, so a disabled console goes on gathering messages
  // until OnDestroy.
  if (!registered) engine::Log::AddSink(this);
  registered = true;
}

void Logger::OnDisable() { engine::DevUi::Remove(this); }

void Logger::OnDestroy() {
  engine::DevUi::Remove(this);
  if (registered) engine::Log::RemoveSink(this);
  registered = false;
  if (s_Instance == this) s_Instance = nullptr;
}

void Logger::Log(std::string_view text) {
  if (s_Instance != nullptr) s_Instance->Append(text);
}

void Logger::HandleLog(std::string_view logString, std::string_view stackTrace, engine::LogLevel type) {
  std::string text = type == engine::LogLevel::Error     ? engine::Format(ERROR_COLOR_FORMAT, logString)
                     : type == engine::LogLevel::Warning ? engine::Format(WARNING_COLOR_FORMAT, logString)
                                                         : std::string(logString);
  if (logStackTrace) text = std::string(stackTrace) + "\n" + text;
  Log(text);
}

void Logger::TakeNewActiveLine() {
  size_t line = 1;  // the template never holds text
  while (line < pool.size() && pool[line].active) ++line;
  if (line == pool.size()) pool.emplace_back();
  pool[line].active = true;
  pool[line].text.clear();
  // Move it to the bottom of the list.
  TextLine taken = std::move(pool[line]);
  // Erasing and pushing back leave the size unchanged and the taken line last. References into the
  // pool do not survive this, so Append fetches its line anew on each turn.
  pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(line));
  pool.push_back(std::move(taken));
  currentlyActiveTextComponent = pool.size() - 1;
}

void Logger::Append(std::string_view text) {
  // A message goes on a line of its own within the current line object; a message that would not
  // fit takes a new line object, and a longer one is spread over as many as it needs.
  while (true) {
    TextLine& line = pool[currentlyActiveTextComponent];
    // True after Clear, which leaves the current line inactive.
    if (!line.active) {
      TakeNewActiveLine();
      continue;
    }
    const size_t separator = line.text.empty() ? 0 : 1;
    // At least one character per line, or the loop would never use up the text.
    const size_t capacity = static_cast<size_t>(maxSymbolsPerOneTextComponent > 1 ? maxSymbolsPerOneTextComponent : 1);
    // The separator counts too: with a capacity of 10000 and 9990 characters held, room is 9. The
    // comparison keeps the unsigned subtraction from wrapping on a full line.
    const size_t room = line.text.size() + separator < capacity ? capacity - line.text.size() - separator : 0;
    // Only an empty line takes part of a message, so 25000 characters become lines of 10000, 10000
    // and 5000.
    if (room >= text.size() || (room > 0 && line.text.empty())) {
      if (separator != 0) line.text += '\n';
      const size_t taken = std::min(room, text.size());
      line.text.append(text.substr(0, taken));
      text.remove_prefix(taken);
      if (text.empty()) return;
    }
    TakeNewActiveLine();
  }
}

void Logger::ToggleLog() { scrollViewVisible_ = !scrollViewVisible_; }

void Logger::Clear() {
  for (TextLine& line : pool) line.active = false;
}

void Logger::DrawDevUi() {
  if (!canvasVisible_) return;
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(ImVec2(viewport->Size.x * 0.02f, viewport->Size.y * 0.55f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(viewport->Size.x * 0.96f, viewport->Size.y * 0.4f), ImGuiCond_FirstUseEver);
  ImGui::Begin("Log", nullptr, scrollViewVisible_ ? 0 : ImGuiWindowFlags_AlwaysAutoResize);
  if (ImGui::Button(scrollViewVisible_ ? "Hide Log" : "Show Log")) ToggleLog();
  if (scrollViewVisible_) {
    ImGui::SameLine();
    if (ImGui::Button("Clear")) Clear();
    ImGui::BeginChild("##lines");
    for (const TextLine& line : pool)
      if (line.active && !line.text.empty()) DrawRichText(line.text);
    // Follows new messages only when the view is already at the bottom, so scrolling up to read is
    // not disturbed.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
  }
  ImGui::End();
}

}  // namespace game
