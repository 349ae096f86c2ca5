#pragma once
// Rich text: the tags a label understands, parsed once per text change into plain code points and
// style runs. A tag stays in effect until its closing tag or the end of the text, and tags need not
// nest (each kind keeps its own stack, so "<color=red><size=60%>a</color>b" leaves b at 60%).
// Only an unknown or malformed tag is kept as text.
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red|yellow|green|blue|white|black>   </color>
//   <size=N%> (of the label's size)  <size=N> (canvas units), N decimal            </size>
//   <b> </b>  <i> </i>  <link="id"> or <link=id>                                   </link>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct TextStyle {
  std::optional<Color32> color;  // none: the label's colour
  float size = 100.0f;           // percent of the label's size, or units when sizeIsPercent is false
  bool sizeIsPercent = true;
  bool bold = false;
  bool italic = false;
  int link = -1;  // index into StyledText::links

  float SizeFor(float labelSize) const { return sizeIsPercent ? labelSize * size * 0.01f : size; }
  bool operator==(const TextStyle&) const = default;
};

struct TextLinkSpan {
  std::string id;
  uint32_t start = 0;  // code point range in StyledText::text
  uint32_t end = 0;
};

struct StyledText {
  std::u32string text;
  std::vector<uint16_t> styleOf;  // per code point, index into styles
  std::vector<TextStyle> styles;  // styles[0] is the plain style
  std::vector<TextLinkSpan> links;

  void Clear();

  // The open tags of each kind while parsing, kept between parses.
  struct Scratch {
    std::vector<Color32> colors;
    std::vector<std::pair<float, bool>> sizes;  // value, percent
    std::vector<int> links;
  } scratch;
};

// Decodes UTF-8; a malformed sequence becomes U+FFFD.
void DecodeUtf8(std::string_view text, std::u32string& out);
void AppendUtf8(char32_t codePoint, std::string& out);

// With richText false every character is kept as it stands.
void ParseRichText(std::string_view text, bool richText, StyledText& out);

}  // namespace engine
