#pragma once
// Draws text with the log's rich tags (<color=name|#rrggbb>, <b>, <i>, <size>) as ImGui text: the
// tags become colour and a bold look (the text drawn twice, one pixel apart), never printed.
#include <string_view>

namespace game {

void DrawRichText(std::string_view text);

// A piece of text between tags.
struct RichTextRun {
  std::string_view text;
  unsigned color = 0;  // 0xRRGGBBAA; 0: the default colour
  bool bold = false;
};
// 0xRRGGBBAA of a tag's colour name or #rrggbb[aa]; 0 for one it does not know.
unsigned RichTextColor(std::string_view name);

// Calls `run` for each piece of text between tags with its colour and weight.
template <class F>
void ForEachRichTextRun(std::string_view text, F&& run) {
  // Nesting depth of the usual log lines is small; the stacks stay on a few entries.
  unsigned colors[8] = {0};
  int colorDepth = 0;
  int boldDepth = 0;
  size_t start = 0;
  size_t at = 0;
  auto flush = [&](size_t end) {
    if (end > start) run(RichTextRun{text.substr(start, end - start), colors[colorDepth], boldDepth > 0});
  };
  while (at < text.size()) {
    if (text[at] != '<') {
      ++at;
      continue;
    }
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) break;
    const std::string_view tag = text.substr(at + 1, close - at - 1);
    bool known = true;
    if (tag == "b") {
      flush(at);
      ++boldDepth;
    } else if (tag == "/b") {
      flush(at);
      if (boldDepth > 0) --boldDepth;
    } else if (tag.starts_with("color=")) {
      flush(at);
      if (colorDepth < 7) colors[++colorDepth] = RichTextColor(tag.substr(6));
    } else if (tag == "/color") {
      flush(at);
      if (colorDepth > 0) --colorDepth;
    } else if (tag == "i" || tag == "/i" || tag.starts_with("size=") || tag == "/size") {
      flush(at);
    } else {
      known = false;
    }
    if (known) {
      at = close + 1;
      start = at;
    } else {
      ++at;
    }
  }
  flush(text.size());
}

}  // namespace game
