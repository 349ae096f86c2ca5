/*
 * Turns a label's UTF-8 string into code points with a style index for each, taking the tags out
 * on the way. ParseRichText cuts the input into literal pieces and tags. Literals go through
 * Append, which decodes them and stamps the current style; tags go to TagState, which keeps what
 * is open and derives the next style from it. Text must be appended before the tag after it is
 * applied, because links record their range as positions in the output.
 */
#include "engine/ui/text/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

// scratch is left alone: TagState empties it when a parse starts, and its capacity is reused.
void StyledText::Clear() {
  text.clear();
  styleOf.clear();
  styles.clear();
  links.clear();
}

// Appends to out without clearing it, which Append relies on to join the pieces of a text.
void DecodeUtf8(std::string_view text, std::u32string& out) {
  constexpr char32_t kReplacement = 0xFFFD;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length; 0 marks a stray continuation byte or an
    // invalid lead.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(kReplacement);
      // Only one byte is skipped, so decoding picks up again at the next valid lead. A three-byte
      // sequence cut after two bytes gives two replacements.
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead. For E2 82 AC it leaves 2, and two rounds of six
    // bits make 0x82 and then 0x20AC, the euro sign.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code each length may carry, indexed by length. It rejects overlong forms: C0 80
    // decodes to 0, below the 0x80 that two bytes require.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(code);
    i += length;
  }
}

// Picks the shortest form: U+00E9 takes two bytes, C3 from its top bits and A9 from its low six.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

namespace {

// Folds ASCII letters only, which is enough for tag and colour names and does not depend on the
// locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
         });
}

// Strips one pair of matching quotes; a lone or mismatched quote stays part of the value.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::optional<Color32> ParseColor(std::string_view value) {
  value = Unquote(value);
  struct Named {
    std::string_view name;
    Color32 color;
  };
  static constexpr Named kNamed[] = {
      {"red", {255, 0, 0, 255}},   {"yellow", {255, 255, 0, 255}},   {"green", {0, 255, 0, 255}},
      {"blue", {0, 0, 255, 255}},  {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},
  };
  for (const Named& named : kNamed)
    if (EqualsIgnoreCase(value, named.name)) return named.color;
  Color color;
  // Hex colours need the leading '#', so a bare word that is not in the table makes the tag
  // malformed.
  if (value.empty() || value.front() != '#' || !TryParseHex(value, color)) return std::nullopt;
  return Color32::From(color);
}

using Size = std::pair<float, bool>;  // value, percent

std::optional<Size> ParseSize(std::string_view value) {
  value = Unquote(value);
  const bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  float number = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be one number: "60%" gives 60 and true, while "12px" fails because
  // parsing stops before the end. from_chars also accepts "inf" and "nan", hence the isfinite
  // test.
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) ||
      number < 0.0f)
    return std::nullopt;
  return Size{number, percent};
}

// Marks a link whose end is not known yet.
constexpr uint32_t kOpen = UINT32_MAX;

// The open tags of each kind; the current style is their tops.
class TagState {
 public:
  // The stacks live in the StyledText, so repeated parses reuse their memory. They may hold
  // leftovers from the previous parse and are emptied first.
  explicit TagState(StyledText& out)
      : out_(out), colors_(out.scratch.colors), sizes_(out.scratch.sizes), links_(out.scratch.links) {
    colors_.clear();
    sizes_.clear();
    links_.clear();
  }

  // Applies the tag's text between '<' and '>'; false when it is unknown or malformed.
  bool Apply(std::string_view tag) {
    const bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    const size_t equals = tag.find('=');
    const std::string_view name = tag.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? tag.substr(equals + 1) : std::string_view();
    if (closing) {
      if (hasValue) return false;
      if (EqualsIgnoreCase(name, "color")) return Pop(colors_);
      if (EqualsIgnoreCase(name, "size")) return Pop(sizes_);
      if (EqualsIgnoreCase(name, "link")) return Pop(links_);
      if (EqualsIgnoreCase(name, "b")) return Decrement(bold_);
      if (EqualsIgnoreCase(name, "i")) return Decrement(italic_);
      return false;
    }
    // Bold and italic are depths, not flags: after "<b><b>x</b>" the text is still bold. With a
    // value, as in "<b=1>", the tag falls through to the final false.
    if (EqualsIgnoreCase(name, "b") && !hasValue) return ++bold_, true;
    if (EqualsIgnoreCase(name, "i") && !hasValue) return ++italic_, true;
    if (!hasValue) return false;
    if (EqualsIgnoreCase(name, "color")) {
      const std::optional<Color32> color = ParseColor(value);
      if (color) colors_.push_back(*color);
      return color.has_value();
    }
    if (EqualsIgnoreCase(name, "size")) {
      const std::optional<Size> size = ParseSize(value);
      if (size) sizes_.push_back(*size);
      return size.has_value();
    }
    if (EqualsIgnoreCase(name, "link")) {
      // The stack holds the index of the entry pushed on the next line, so the two must stay in
      // this order.
      links_.push_back(static_cast<int>(out_.links.size()));
      out_.links.push_back({std::string(Unquote(value)), static_cast<uint32_t>(out_.text.size()), kOpen});
      return true;
    }
    return false;
  }

  uint16_t CurrentStyle() {
    TextStyle style;
    if (!colors_.empty()) style.color = colors_.back();
    if (!sizes_.empty()) style.size = sizes_.back().first, style.sizeIsPercent = sizes_.back().second;
    style.bold = bold_ > 0;
    style.italic = italic_ > 0;
    style.link = links_.empty() ? -1 : links_.back();
    // Equal styles share one entry: "a<b>b</b>c" gives the indices 0, 1, 0 and two styles. A
    // linear search suits the few styles of a label.
    const auto found = std::find(out_.styles.begin(), out_.styles.end(), style);
    if (found != out_.styles.end()) return static_cast<uint16_t>(found - out_.styles.begin());
    out_.styles.push_back(style);
    return static_cast<uint16_t>(out_.styles.size() - 1);
  }

  void CloseLinks() {
    // Links without a closing tag run to the end of the text, so call this after the last Append.
    for (TextLinkSpan& link : out_.links)
      if (link.end == kOpen) link.end = static_cast<uint32_t>(out_.text.size());
  }

 private:
  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
    // True even with nothing open, so a stray closing tag disappears instead of showing as text.
    return true;
  }
  static bool Decrement(int& depth) {
    depth = std::max(0, depth - 1);
    return true;
  }
  // Chosen over the template for the link stack, the only one of int, because closing a link must
  // also record where it ends.
  bool Pop(std::vector<int>& links) {
    if (!links.empty()) {
      out_.links[links.back()].end = static_cast<uint32_t>(out_.text.size());
      links.pop_back();
    }
    return true;
  }

  StyledText& out_;
  std::vector<Color32>& colors_;
  std::vector<Size>& sizes_;
  std::vector<int>& links_;
  int bold_ = 0;
  int italic_ = 0;
};

void Append(std::string_view literal, uint16_t style, StyledText& out) {
  DecodeUtf8(literal, out.text);
  // resize fills only the new elements, so earlier characters keep their styles. It counts decoded
  // code points, not bytes.
  out.styleOf.resize(out.text.size(), style);
}

}  // namespace

void ParseRichText(std::string_view text, bool richText, StyledText& out) {
  out.Clear();
  // Goes in first so that index 0 is the plain style, which text before the first tag and text
  // without markup use.
  out.styles.push_back(TextStyle{});
  if (!richText) {
    Append(text, 0, out);
    return;
  }
  TagState state(out);
  uint16_t style = 0;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('<', i);
    const size_t close = open == std::string_view::npos ? open : text.find('>', open + 1);
    const size_t nextOpen = open == std::string_view::npos ? open : text.find('<', open + 1);
    // Without a '>' ahead no tag can follow, so the rest is literal. This also covers text with no
    // '<' left, where close is npos as well.
    if (close == std::string_view::npos) {
      Append(text.substr(i), style, out);
      break;
    }
    Append(text.substr(i, open - i), style, out);
    // A '<' with another '<' before its '>' is text; the second may start a tag.
    if (nextOpen < close) {
      Append(text.substr(open, nextOpen - open), style, out);
      i = nextOpen;
      continue;
    }
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    // The style is looked up only after a tag was accepted; a rejected one is written out with its
    // brackets.
    if (state.Apply(tag))
      style = state.CurrentStyle();
    else
      Append(text.substr(open, close - open + 1), style, out);
    i = close + 1;
  }
  state.CloseLinks();
}

}  // namespace engine
