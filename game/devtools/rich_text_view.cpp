/*
 * Turns colour names and hex codes into packed 0xRRGGBBAA values and draws tagged text as a chain
 * of ImGui text items. DrawRichText takes the runs from ForEachRichTextRun and splits them at
 * newlines, colouring each piece on its own. A run colour of 0 stands for none and falls back to
 * the current text colour.
 */
#include "game/devtools/rich_text_view.h"

#include <imgui.h>

#include <cstdlib>
#include <string>

namespace game {

unsigned RichTextColor(std::string_view name) {
  if (!name.empty() && name.front() == '"' && name.size() >= 2) name = name.substr(1, name.size() - 2);
  if (name == "red") return 0xFF0000FFu;
  if (name == "yellow") return 0xFFEB04FFu;
  if (name == "green") return 0x00FF00FFu;
  if (name == "blue") return 0x0000FFFFu;
  if (name == "white") return 0xFFFFFFFFu;
  if (name == "black") return 0x000000FFu;
  if (name == "orange") return 0xFFA500FFu;
  if (name == "magenta") return 0xFF00FFFFu;
  if (name == "cyan") return 0x00FFFFFFu;
  if (name == "grey" || name == "gray") return 0x808080FFu;
  if (!name.empty() && name.front() == '#' && (name.size() == 7 || name.size() == 9)) {
    const std::string hex(name.substr(1));
    char* end = nullptr;
    const unsigned long value = std::strtoul(hex.c_str(), &end, 16);
    // Six digits carry no alpha, so full alpha is shifted in: #102030 gives 0x102030FF, while
    // #10203040 stays as it is. A character that is not a hex digit stops the parse early and
    // leads to 0.
    if (end != nullptr && *end == '\0') return hex.size() == 6 ? static_cast<unsigned>((value << 8) | 0xFFu) : static_cast<unsigned>(value);
  }
  return 0;
}

void DrawRichText(std::string_view text) {
  const ImU32 defaultColor = ImGui::GetColorU32(ImGuiCol_Text);
  bool first = true;
  ForEachRichTextRun(text, [&](const RichTextRun& run) {
    // Runs follow each other on the line; a newline inside a run breaks it as ImGui does.
    size_t lineStart = 0;
    // The equal case gives a run ending in a newline one last empty piece, so the next run
    // continues on the new line.
    while (lineStart <= run.text.size()) {
      const size_t lineEnd = run.text.find('\n', lineStart);
      const std::string_view piece = run.text.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
      if (!first && lineStart == 0) ImGui::SameLine(0.0f, 0.0f);
      first = false;
      const ImU32 color = run.color == 0 ? defaultColor
                                         : IM_COL32(run.color >> 24, (run.color >> 16) & 0xFF, (run.color >> 8) & 0xFF, run.color & 0xFF);
      const ImVec2 at = ImGui::GetCursorScreenPos();
      ImGui::PushStyleColor(ImGuiCol_Text, color);
      ImGui::TextUnformatted(piece.data(), piece.data() + piece.size());
      ImGui::PopStyleColor();
      // Bold is the same text drawn again one pixel to the right, from the position saved before
      // the cursor moved.
      if (run.bold) ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + 1.0f, at.y), color, piece.data(), piece.data() + piece.size());
      if (lineEnd == std::string_view::npos) break;
      lineStart = lineEnd + 1;
    }
  });
}

}  // namespace game
