/*
 * Checks how a label's text becomes placed lines and glyphs: wrapping, alignment, overflow, best
 * fit, mixed sizes and right-to-left paragraphs. Expected widths come mostly from measuring other
 * labels, so the tests hold few font metrics. Rectangles are centred on the origin and y grows
 * upwards, so the first line has the largest y. A setter takes effect at the next layout() call,
 * which is why tests read the layout again after each change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "tests/engine/ui/text/text_fixture.h"

namespace {

using engine::TextAlignment;
using engine::TextOverflow;

class Layout : public test::TextTest {
 protected:
  // Measures on a separate label, leaving the one under test alone. The default of 36 has to equal
  // a new label's font size, because tests compare these widths with labels that never call
  // SetFontSize.
  float WidthOf(const std::string& text, float size = 36.0f) {
    engine::TextLabel* probe = Label(text, {10000, 1000});
    probe->SetFontSize(size);
    return probe->preferredWidth();
  }
};

TEST_F(Layout, WordsWrapAtSpacesAndAlign) {
  const float word = WidthOf("aaa");
  const float twoWords = WidthOf("aaa bbb");
  // The midpoint leaves a margin on both sides. If one word were 60 wide and both 130, the width
  // would be 95: enough for the first word, too little for the second.
  const float width = (word + twoWords) * 0.5f;  // room for one word, not two
  engine::TextLabel* label = Label("aaa bbb", {width, 200});
  const engine::TextLayout& layout = label->layout();
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].start, 0u);
  // Starts count code points of the text. "aaa" and its space take 0 to 3, so the second line
  // starts at 4; the space belongs to no visible width.
  EXPECT_EQ(layout.lines[1].start, 4u);
  EXPECT_NEAR(layout.lines[0].width, word, 0.01f) << "the space at the break is not counted";
  EXPECT_NEAR(layout.lines[1].width, WidthOf("bbb"), 0.01f);
  const engine::Rect rect{-width / 2, -100, width, 200};
  // The shaped line height and ascender are per unit of font size, so they are scaled by 36 here.
  const float lineHeight = 36.0f * label->shapedText().lineHeight;
  EXPECT_FLOAT_EQ(layout.lines[0].top, rect.yMax());
  EXPECT_FLOAT_EQ(layout.lines[0].baseline, rect.yMax() - 36.0f * label->shapedText().ascender);
  EXPECT_NEAR(layout.lines[1].top, rect.yMax() - lineHeight, 0.01f);
  EXPECT_NEAR(layout.glyphs[0].x, rect.xMin(), 0.01f);

  struct Case {
    TextAlignment alignment;
    float left;  // of the first line
    float top;   // of the block
  };
  // Vertical alignment moves the two lines as one block. A centred block has its top half its
  // height above zero, and a bottom one has its top a full block above yMin.
  const float block = 2 * lineHeight;
  const Case cases[] = {
      {TextAlignment::TopLeft, rect.xMin(), rect.yMax()},
      {TextAlignment::Top, -word / 2, rect.yMax()},
      {TextAlignment::TopRight, rect.xMax() - word, rect.yMax()},
      {TextAlignment::Left, rect.xMin(), block / 2},
      {TextAlignment::Center, -word / 2, block / 2},
      {TextAlignment::Right, rect.xMax() - word, block / 2},
      {TextAlignment::BottomLeft, rect.xMin(), rect.yMin() + block},
      {TextAlignment::Bottom, -word / 2, rect.yMin() + block},
      {TextAlignment::BottomRight, rect.xMax() - word, rect.yMin() + block},
  };
  for (const Case& c : cases) {
    label->SetAlignment(c.alignment);
    const engine::TextLayout& aligned = label->layout();
    EXPECT_NEAR(aligned.lines[0].left, c.left, 0.01f) << static_cast<int>(c.alignment);
    EXPECT_NEAR(aligned.lines[0].top, c.top, 0.01f) << static_cast<int>(c.alignment);
  }
}

TEST_F(Layout, CjkBreaksBetweenIdeographsAndLongWordsBetweenLetters) {
  // Four characters and one unit of slack fit on a line, so six ideographs split into four and
  // two. Wrapping between ideographs is an ordinary break, hence fits stays true.
  const float four = WidthOf("日本語日");
  engine::TextLabel* cjk = Label("日本語日本語", {four + 1.0f, 500});
  ASSERT_EQ(cjk->layout().lines.size(), 2u);
  EXPECT_EQ(cjk->layout().lines[1].start, 4u);
  EXPECT_TRUE(cjk->layout().fits);
  // Closing punctuation stays with the character before it.
  engine::TextLabel* punctuated = Label("日本語日。本", {four + 1.0f, 500});
  ASSERT_EQ(punctuated->layout().lines.size(), 2u);
  // Four characters would fit, but breaking there would start the next line with the full stop.
  // The break moves back one character, so the second line starts at 3 and holds the last three
  // characters.
  EXPECT_EQ(punctuated->layout().lines[1].start, 3u);

  engine::TextLabel* word = Label("abcdefghij", {WidthOf("abcd") + 1.0f, 500});
  ASSERT_EQ(word->layout().lines.size(), 3u);
  // With room for about four letters, the ten split into three lines. Having no space to break at,
  // the word is cut, and that is what clears fits.
  EXPECT_EQ(word->layout().lines[1].start, 4u);
  EXPECT_FALSE(word->layout().fits) << "a word cut between its letters does not fit";

  engine::TextLabel* unwrapped = Label("aaa bbb ccc", {10, 500});
  unwrapped->SetWrapping(false);
  // The width of 10 is far too small for the words, yet without wrapping it adds no breaks.
  EXPECT_EQ(unwrapped->layout().lines.size(), 1u);
  engine::TextLabel* paragraphs = Label("one\ntwo\n\nfour", {1000, 500});
  // Two newlines in a row leave an empty line between them, and it counts: "one", "two", empty,
  // "four".
  EXPECT_EQ(paragraphs->layout().lines.size(), 4u);
}

TEST_F(Layout, TruncateAndEllipsisCutToTheRectangle) {
  const float lineHeight = 36.0f * 1.362f;
  for (TextOverflow overflow : {TextOverflow::Overflow, TextOverflow::Truncate, TextOverflow::Ellipsis}) {
    // A height of 2.5 lines holds two whole lines; the third would stick out. The width takes
    // "three" with little to spare, so the six words need more than two lines.
    engine::TextLabel* label = Label("one two three four five six", {WidthOf("three") + 2.0f, lineHeight * 2.5f});
    label->SetOverflow(overflow);
    const engine::TextLayout& layout = label->layout();
    if (overflow == TextOverflow::Overflow) {
      EXPECT_GT(layout.lines.size(), 2u);
      continue;
    }
    ASSERT_EQ(layout.lines.size(), 2u) << static_cast<int>(overflow);
    const engine::LaidGlyph& last = layout.glyphs.back();
    const engine::ShapedGlyph& ellipsis = label->shapedText().ellipsis;
    // One comparison covers both modes: the last glyph must be the ellipsis for Ellipsis and must
    // not be for Truncate. The face is compared too, because a glyph number has meaning only
    // within its face.
    EXPECT_EQ(last.glyph == ellipsis.glyph && last.face == ellipsis.face, overflow == TextOverflow::Ellipsis);
    // The ellipsis has to fit inside the width as well, so letters give way to it. The limit is
    // the 2.0 of slack plus 0.01 for rounding.
    for (const engine::TextLine& line : layout.lines) EXPECT_LE(line.width, WidthOf("three") + 2.01f);
  }
}

TEST_F(Layout, BestFitShrinksALongTextIntoItsRectangle) {
  engine::TextLabel* label = Label("The quick brown fox jumps over the lazy dog again and again", {300, 120});
  label->SetFontSize(60);
  // Establishes that the largest allowed size is too big, so the search below has to shrink the
  // text.
  EXPECT_FALSE(label->layout().fits);
  label->SetBestFit(true);
  label->SetBestFitSizes(10, 60);
  const float size = label->appliedFontSize();
  // A result strictly between the bounds shows that a size was searched for and not just clamped
  // to 10 or 60.
  EXPECT_GT(size, 10.0f);
  EXPECT_LT(size, 60.0f);
  const engine::TextLayout& layout = label->layout();
  EXPECT_TRUE(layout.fits);
  EXPECT_LE(layout.height, 120.0f);
  EXPECT_LE(layout.width, 300.0f);
  // Half a unit larger no longer fits.
  label->SetBestFit(false);
  // Best fit is off by now, so this size is applied as given. Failing at 0.6 above the result
  // shows that the search stopped close to the largest size that fits.
  label->SetFontSize(size + 0.6f);
  EXPECT_FALSE(label->layout().fits);
  EXPECT_FLOAT_EQ(label->fontSize(), size + 0.6f);

  engine::TextLabel* shortText = Label("Hi", {300, 120});
  shortText->SetBestFit(true);
  shortText->SetBestFitSizes(10, 40);
  // The limit of 40 is above the default size of 36, so best fit can enlarge text as well as
  // shrink it.
  EXPECT_FLOAT_EQ(shortText->appliedFontSize(), 40.0f) << "what fits at the largest size keeps it";
}

TEST_F(Layout, RichSizesAndPreferredSizes) {
  engine::TextLabel* lap = Label("<color=#FEC300><size=100%>2</color><size=60%>/3", {1000, 200});
  lap->SetFontSize(100);
  const engine::TextLayout& layout = lap->layout();
  // The tags leave three glyphs: "2" at 100% of 100, then "/" and "3" at 60%, which is 60.
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_FLOAT_EQ(layout.glyphs[0].size, 100.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[1].size, 60.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[2].size, 60.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[0].y, layout.glyphs[2].y) << "one baseline";

  // The preferred width is that of the unwrapped text, while the preferred height depends on the
  // current width. At this width "aa aa" takes two lines; widened to 1000 below it takes one. The
  // rectangle's height of 10 plays no part.
  engine::TextLabel* label = Label("aa aa", {WidthOf("aa") + 1.0f, 10});
  EXPECT_NEAR(label->preferredWidth(), WidthOf("aa aa"), 0.01f);
  EXPECT_NEAR(label->preferredHeight(), 2 * 36.0f * label->shapedText().lineHeight, 0.01f);
  label->gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({1000, 10});
  EXPECT_NEAR(label->preferredHeight(), 36.0f * label->shapedText().lineHeight, 0.01f);
  // Empty text still asks for the height of one line, so a field does not collapse when its text
  // is cleared.
  engine::TextLabel* empty = Label("", {100, 100});
  EXPECT_FLOAT_EQ(empty->preferredWidth(), 0.0f);
  EXPECT_NEAR(empty->preferredHeight(), 36.0f * empty->shapedText().lineHeight, 0.01f);
}

}  // namespace

namespace {

class RightToLeftLayout : public test::TextTest {};

TEST_F(RightToLeftLayout, ArabicWrapsByLogicalOrderAndEllipsisEndsOnTheLeft) {
  // "مرحبا بالعالم مرحبا": three words; the first begins at the right of the first line.
  const std::string text = "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 \u0645\u0631\u062D\u0628\u0627";
  engine::TextLabel* probe = Label("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", {5000, 500});
  const float twoWords = probe->preferredWidth();
  engine::TextLabel* label = Label(text, {twoWords + 1.0f, 500});
  const engine::TextLayout& layout = label->layout();
  ASSERT_EQ(layout.lines.size(), 2u);
  // The first two words have 5 and 7 letters, each followed by a space: 5 + 1 + 7 + 1 = 14. Lines
  // fill in reading order, so the third word moves down although it would be drawn leftmost.
  EXPECT_EQ(layout.lines[1].start, 14u);
  const engine::TextLine& first = layout.lines[0];
  const engine::LaidGlyph* rightmost = &layout.glyphs[first.firstGlyph];
  for (uint32_t g = first.firstGlyph; g < first.firstGlyph + first.glyphCount; ++g)
    if (layout.glyphs[g].x > rightmost->x) rightmost = &layout.glyphs[g];
  EXPECT_EQ(rightmost->cluster, 0u) << "the first letter is drawn rightmost";

  label->SetOverflow(engine::TextOverflow::Ellipsis);
  label->SetWrapping(false);
  // Without wrapping, 60% of the width of two words forces a cut in the single line.
  label->gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({twoWords * 0.6f, 500});
  const engine::TextLayout& cut = label->layout();
  ASSERT_EQ(cut.lines.size(), 1u);
  const engine::ShapedGlyph& ellipsis = label->shapedText().ellipsis;
  // Glyphs are stored left to right, so the front one is leftmost, where right-to-left text ends.
  EXPECT_EQ(cut.glyphs.front().glyph, ellipsis.glyph);
  EXPECT_EQ(cut.glyphs.front().face, ellipsis.face);
  EXPECT_LE(cut.lines[0].width, twoWords * 0.6f + 0.01f);
}

TEST_F(RightToLeftLayout, LeftAndRightAreTheParagraphsStartAndEnd) {
  const std::string arabic = "\u0645\u0631\u062D\u0628\u0627";  // "مرحبا"
  struct Case {
    std::string text;
    bool rightToLeft;  // from the first strong character; none: left to right
  };
  const Case cases[] = {
      {"Hello", false},
      {arabic, true},
      {"42", false},                  // a number alone keeps its authored side
      {"42 " + arabic, true},         // digits before the first letter do not decide
      {"GT " + arabic, false},        // a Latin name first
      {arabic + " GT", true},
  };
  const float width = 1000.0f;
  const engine::Rect rect{-width / 2, -50, width, 100};
  for (const Case& c : cases) {
    engine::TextLabel* label = Label(c.text, {width, 100});
    const float textWidth = label->preferredWidth();
    ASSERT_GT(textWidth, 0.0f);
    // Keeps the start, centre and end positions well apart, so a wrong alignment cannot pass by
    // chance.
    ASSERT_LT(textWidth, width / 2);
    for (int a = 0; a < 9; ++a) {
      const auto alignment = static_cast<TextAlignment>(a);
      label->SetAlignment(alignment);
      const engine::TextLayout& layout = label->layout();
      ASSERT_EQ(layout.lines.size(), 1u);
      // The nine alignments run in rows of three, so the remainder gives the column: 0 start, 1
      // centre, 2 end. For text 100 wide in this rectangle, column 0 puts the line's left at -500
      // for left to right and at 400 for right to left.
      const int column = a % 3;
      const float startLeft = c.rightToLeft ? rect.xMax() - textWidth : rect.xMin();
      const float endLeft = c.rightToLeft ? rect.xMin() : rect.xMax() - textWidth;
      const float expected = column == 0 ? startLeft : column == 1 ? -textWidth / 2 : endLeft;
      EXPECT_NEAR(layout.lines[0].left, expected, 0.01f) << c.text << " aligned " << a;
      float leftmost = std::numeric_limits<float>::max();
      for (const engine::LaidGlyph& glyph : layout.glyphs) leftmost = std::min(leftmost, glyph.x);
      EXPECT_NEAR(leftmost, expected, 0.5f) << "the glyphs move with their line: " << c.text << " aligned " << a;
    }
  }
}

TEST_F(RightToLeftLayout, EachParagraphAlignsByItsOwnDirection) {
  const std::string arabic = "\u0645\u0631\u062D\u0628\u0627";
  engine::TextLabel* label = Label("Hello\n" + arabic + "\n7", {1000, 300});
  label->SetAlignment(TextAlignment::TopLeft);
  const engine::TextLayout& layout = label->layout();
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_NEAR(layout.lines[0].left, -500.0f, 0.01f);
  // The Arabic line is checked by its right edge, which is where it starts. The "7" after it has
  // no strong character and goes back to the left, so direction is not carried over from the
  // paragraph before.
  EXPECT_NEAR(layout.lines[1].left + layout.lines[1].width, 500.0f, 0.01f);
  EXPECT_NEAR(layout.lines[2].left, -500.0f, 0.01f);
}

TEST_F(Layout, ARectangleWithNoAreaLaysOutNothing) {
  // Covers a zero width, a zero height and a negative width. Preferred sizes must not depend on
  // the area, or a collapsed label could not ask for room.
  for (engine::Vector2 size : {engine::Vector2{0, 100}, engine::Vector2{100, 0}, engine::Vector2{-5, 100}}) {
    engine::TextLabel* label = Label("Score", size);
    EXPECT_TRUE(label->layout().glyphs.empty());
    engine::UiMesh mesh;
    label->PopulateMesh(mesh);
    EXPECT_TRUE(mesh.empty());
    EXPECT_GT(label->preferredWidth(), 0.0f) << "what layout groups size it by still stands";
    EXPECT_GT(label->preferredHeight(), 0.0f);
  }
}

}  // namespace
