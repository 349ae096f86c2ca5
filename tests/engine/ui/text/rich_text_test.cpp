/*
 * Checks the parser that turns tagged text into visible code points, a style index for each of
 * them, a table of styles and a list of links. Tests parse a literal, then compare the text
 * through Plain and single characters through StyleAt. Indices count visible code points, so a tag
 * that is recognized takes up no position. When the second argument is false, tags stay in the
 * text.
 */
#include "engine/ui/text/rich_text.h"

#include <gtest/gtest.h>

namespace {

using engine::Color32;
using engine::StyledText;
using engine::TextStyle;

std::string Plain(const StyledText& styled) {
  std::string text;
  for (char32_t c : styled.text) engine::AppendUtf8(c, text);
  return text;
}

// Characters hold an index into a table of styles, so the lookup takes two steps. The index must
// be below the text length, and the reference points into the given StyledText, so it must not
// outlive it or be used after another parse.
const TextStyle& StyleAt(const StyledText& styled, size_t index) { return styled.styles[styled.styleOf[index]]; }

TEST(RichText, LapCounterKeepsItsUnclosedSizeToTheEnd) {
  StyledText styled;
  engine::ParseRichText("<color=#FEC300><size=112.5%>2</color><size=60%>/3", true, styled);
  EXPECT_EQ(Plain(styled), "2/3");
  const TextStyle& lap = StyleAt(styled, 0);
  ASSERT_TRUE(lap.color.has_value());
  EXPECT_EQ(*lap.color, (Color32{0xFE, 0xC3, 0x00, 0xFF}));
  EXPECT_FLOAT_EQ(lap.size, 112.5f);
  EXPECT_TRUE(lap.sizeIsPercent);
  for (size_t i : {1u, 2u}) {
    const TextStyle& total = StyleAt(styled, i);
    EXPECT_FALSE(total.color.has_value()) << "the colour was closed";
    EXPECT_FLOAT_EQ(total.size, 60.0f) << "the last size stays in effect to the end";
  }
  // 112.5% of a base size of 80 is 90.
  EXPECT_FLOAT_EQ(StyleAt(styled, 0).SizeFor(80.0f), 90.0f);
}

TEST(RichText, ColourAndSizeForms) {
  // Cases with only a colour tag expect size 100 in percent, the style's default. Six hex digits
  // give alpha 255; the last two of eight give it directly, so 80 becomes 128.
  struct Case {
    const char* text;
    std::optional<Color32> color;
    float size;
    bool percent;
  };
  const Case cases[] = {
      {"<color=#FF000080>x", Color32{255, 0, 0, 128}, 100.0f, true},
      {"<color=#00ff00>x", Color32{0, 255, 0, 255}, 100.0f, true},
      {"<color=red>x", Color32{255, 0, 0, 255}, 100.0f, true},
      {"<color=yellow>x", Color32{255, 255, 0, 255}, 100.0f, true},
      {"<color=green>x", Color32{0, 255, 0, 255}, 100.0f, true},
      {"<color=blue>x", Color32{0, 0, 255, 255}, 100.0f, true},
      {"<color=white>x", Color32{255, 255, 255, 255}, 100.0f, true},
      {"<color=black>x", Color32{0, 0, 0, 255}, 100.0f, true},
      {"<color=\"#0000FF\">x", Color32{0, 0, 255, 255}, 100.0f, true},
      {"<size=16>x", std::nullopt, 16.0f, false},
      {"<size=15.5>x", std::nullopt, 15.5f, false},
      {"<SIZE=60%>x", std::nullopt, 60.0f, true},
  };
  for (const Case& c : cases) {
    StyledText styled;
    engine::ParseRichText(c.text, true, styled);
    ASSERT_EQ(Plain(styled), "x") << c.text;
    const TextStyle& style = StyleAt(styled, 0);
    EXPECT_EQ(style.color, c.color) << c.text;
    EXPECT_FLOAT_EQ(style.size, c.size) << c.text;
    EXPECT_EQ(style.sizeIsPercent, c.percent) << c.text;
  }
}

TEST(RichText, UnknownAndMalformedTagsPrintLiterally) {
  const std::pair<const char*, const char*> cases[] = {
      {"<sprite=3>a", "<sprite=3>a"},
      {"<color=#GG0000>a", "<color=#GG0000>a"},
      {"<color=purple>a", "<color=purple>a"},
      {"<color>a", "<color>a"},
      {"<size=big>a", "<size=big>a"},
      {"<size=-5>a", "<size=-5>a"},
      {"<b=1>a", "<b=1>a"},
      {"</color=red>a", "</color=red>a"},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
      {"a < b<b>c", "a < bc"},
      {"open <b", "open <b"},
      {"</b>a</size>", "a"},  // known closing tags with nothing open are dropped
  };
  // A "<" that opens no valid tag stays as text without hiding a later tag: in "a < b<b>c" the
  // first one is printed and <b> still takes effect, which gives "a < bc".
  for (const auto& [text, plain] : cases) {
    StyledText styled;
    engine::ParseRichText(text, true, styled);
    EXPECT_EQ(Plain(styled), plain) << text;
  }
}

TEST(RichText, BoldItalicAndLinksNeedNotNest) {
  StyledText styled;
  // Each closing tag ends only its own kind, so </b> leaves the italic opened inside it running
  // over "c".
  engine::ParseRichText("<b>a<i>b</b>c</i>d <link=\"shop\">buy <link=2>now</link> here</link>!", true, styled);
  EXPECT_EQ(Plain(styled), "abcd buy now here!");
  EXPECT_TRUE(StyleAt(styled, 0).bold && !StyleAt(styled, 0).italic);
  EXPECT_TRUE(StyleAt(styled, 1).bold && StyleAt(styled, 1).italic);
  EXPECT_TRUE(!StyleAt(styled, 2).bold && StyleAt(styled, 2).italic);
  EXPECT_TRUE(!StyleAt(styled, 3).bold && !StyleAt(styled, 3).italic);
  ASSERT_EQ(styled.links.size(), 2u);
  EXPECT_EQ(styled.links[0].id, "shop");
  EXPECT_EQ(styled.links[1].id, "2");
  EXPECT_EQ(StyleAt(styled, 5).link, 0);   // "b" of buy
  EXPECT_EQ(StyleAt(styled, 9).link, 1);   // "n" of now
  EXPECT_EQ(StyleAt(styled, 13).link, 0);  // "h" of here: back in the outer link
  EXPECT_EQ(StyleAt(styled, 17).link, -1);
  // Ends are exclusive. "abcd " fills 0 to 4, so the outer link starts at 5; "now" covers 9 to 11
  // and ends at 12, and " here" takes the outer link to 17.
  EXPECT_EQ(styled.links[0].start, 5u);
  EXPECT_EQ(styled.links[0].end, 17u);
  EXPECT_EQ(styled.links[1].start, 9u);
  EXPECT_EQ(styled.links[1].end, 12u);
}

TEST(RichText, PlainModeAndUtf8) {
  StyledText styled;
  engine::ParseRichText("<b>Привет</b>", false, styled);
  EXPECT_EQ(Plain(styled), "<b>Привет</b>");
  // Code points are counted, not bytes: 3 for the opening tag, 6 letters and 4 for the closing
  // tag. In UTF-8 the same text has 19 bytes.
  EXPECT_EQ(styled.text.size(), 13u);
  // The literal is split because a hex escape takes in following hex digits, and "b" is one. The
  // result object is reused, so parsing has to replace the earlier text.
  engine::ParseRichText("a\xFF" "b\xE2\x82", true, styled);
  // FF gives one replacement character. E2 82 is the start of a three-byte sequence cut short, and
  // each of its two bytes gives one.
  EXPECT_EQ(styled.text, (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
}

}  // namespace
