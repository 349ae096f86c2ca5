/*
 * Checks which faces and glyphs are chosen for each script and in what order they are drawn. Tests
 * read shapedText() for glyphs before placement and layout() for placed ones; the cluster of a
 * glyph is the index of the code point it came from and ties it back to the text. Glyph 0 is a
 * font's missing glyph, and a null face means that no font had the character. Some tests replace
 * the fallback fonts, which the fixture undoes by resetting the library.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/ui/text/text_fixture.h"

namespace {

using engine::FontLibrary;

class Shaping : public test::TextTest {};

// Tests compare the returned pointers by identity, which relies on the library giving the same
// object for the same path and index. The instance is looked up on each call because the fixture
// replaces the library between tests.
const engine::FontFace* Face(std::string_view path, int index = 0) {
  return FontLibrary::Instance().Face(path, index);
}

TEST_F(Shaping, ArabicIsDrawnRightToLeftWithJoinedForms) {
  // "مرحبا" (hello): five letters.
  engine::TextLabel* label = Label("\u0645\u0631\u062D\u0628\u0627", {1000, 100});
  const engine::TextLayout& layout = label->layout();
  ASSERT_EQ(layout.lines.size(), 1u);
  const std::vector<uint32_t> clusters = VisualClusters(layout);
  ASSERT_FALSE(clusters.empty());
  // Reading backwards, clusters must not decrease. Equal neighbours are allowed, since one letter
  // may give several glyphs. For five letters the order runs from 4 down to 0.
  EXPECT_TRUE(std::is_sorted(clusters.rbegin(), clusters.rend())) << "left to right is last letter to first";
  EXPECT_EQ(clusters.front(), 4u);
  EXPECT_EQ(clusters.back(), 0u);
  EXPECT_TRUE(label->shapedText().paragraphs[0].rightToLeft);
  const engine::FontFace* arabic = Face(engine::fonts::kArabic);
  for (const engine::LaidGlyph& glyph : layout.glyphs) EXPECT_EQ(glyph.face, arabic);
  // Joined letters use their contextual forms: not the glyphs the letters have alone.
  engine::TextLabel* alone = Label("\u062D", {1000, 100});
  const uint32_t isolatedHah = alone->layout().glyphs.at(0).glyph;
  // Cluster 2 is the same letter within the word. It is searched for by cluster because a glyph's
  // position need not match its letter's.
  const auto medialHah = std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                                      [](const engine::LaidGlyph& g) { return g.cluster == 2; });
  ASSERT_NE(medialHah, layout.glyphs.end());
  EXPECT_NE(medialHah->glyph, isolatedHah);
}

TEST_F(Shaping, MixedDirectionsKeepLatinLeftToRightInsideArabic) {
  // "أهلا ABC": the Latin word inside a right-to-left paragraph keeps its own order.
  engine::TextLabel* label = Label("\u0623\u0647\u0644\u0627 ABC", {1000, 100});
  const std::vector<uint32_t> clusters = VisualClusters(label->layout());
  // Four Arabic letters and a space come first, so "A" is code point 5, "B" 6 and "C" 7.
  const auto a = std::find(clusters.begin(), clusters.end(), 5u);
  ASSERT_NE(a, clusters.end());
  // Makes sure three glyphs remain before the next two are read.
  ASSERT_LE(a + 3, clusters.end());
  EXPECT_EQ(*(a + 1), 6u);
  EXPECT_EQ(*(a + 2), 7u);
  EXPECT_EQ(a, clusters.begin()) << "the Latin word ends the paragraph, so it is drawn leftmost";
  EXPECT_EQ(clusters.back(), 0u);
}

TEST_F(Shaping, HindiConjunctsJoinIntoFewerGlyphs) {
  struct Case {
    const char* text;
    size_t codePoints;
  };
  // क्ष (k + virama + ssa), स्ते (s + virama + t + e), नमस्ते (namaste).
  for (const Case& c : {Case{"\u0915\u094D\u0937", 3}, Case{"\u0938\u094D\u0924\u0947", 4},
                        Case{"\u0928\u092E\u0938\u094D\u0924\u0947", 6}}) {
    engine::TextLabel* label = Label(c.text, {1000, 100});
    const engine::ShapedText& shaped = label->shapedText();
    // Confirms that the literal decoded to the expected number of code points, so that the
    // comparison below has the right base.
    ASSERT_EQ(label->styledText().text.size(), c.codePoints);
    // Fewer glyphs than code points proves that some were joined. The exact number depends on the
    // font and is not fixed here.
    EXPECT_LT(shaped.glyphs.size(), c.codePoints) << c.text;
    for (const engine::ShapedGlyph& glyph : shaped.glyphs) {
      EXPECT_EQ(glyph.face, Face(engine::fonts::kDevanagari)) << c.text;
      EXPECT_NE(glyph.glyph, 0u) << "no missing glyph in " << c.text;
    }
  }
}

TEST_F(Shaping, CjkComesFromTheCjkFontAndMixedTextFallsBackPerCharacter) {
  const engine::FontFace* latin = Face(engine::fonts::kDefault);
  const engine::FontFace* cjk = Face(engine::fonts::kCjk, static_cast<int>(engine::CjkFace::Japanese));
  ASSERT_NE(cjk, nullptr);
  engine::TextLabel* japanese = Label("日本語のテキスト", {1000, 100});
  for (const engine::ShapedGlyph& glyph : japanese->shapedText().glyphs) {
    EXPECT_EQ(glyph.face, cjk);
    EXPECT_NE(glyph.glyph, 0u);
  }
  engine::TextLabel* mixed = Label("Level 3 关卡 레벨", {1000, 100});
  const engine::ShapedText& shaped = mixed->shapedText();
  for (const engine::ShapedGlyph& glyph : shaped.glyphs) {
    const char32_t c = mixed->styledText().text[glyph.cluster];
    // Spaces are skipped, so the test does not fix which face a space between two scripts takes.
    if (c == ' ') continue;
    // Code points below 0x80 are ASCII and stay in the label's own font. The rest here is Chinese
    // and Korean, and both are expected from the Japanese face.
    EXPECT_EQ(glyph.face, c < 0x80 ? latin : cjk) << "code point " << static_cast<uint32_t>(c);
    EXPECT_NE(glyph.glyph, 0u);
  }
}

TEST_F(Shaping, EveryLanguageOfTheLanguageListIsCovered) {
  const char* texts[] = {"Play", "Играть", "Spielen", "Jouer", "Jugar", "Gioca", "Jogar", "プレイ", "开始游戏",
                         "플레이", "खेलें", "العب"};
  for (const char* text : texts) {
    engine::TextLabel* label = Label(text, {1000, 100});
    for (const engine::ShapedGlyph& glyph : label->shapedText().glyphs) {
      EXPECT_NE(glyph.face, nullptr) << text;
      EXPECT_NE(glyph.glyph, 0u) << text;
    }
    EXPECT_GT(label->preferredWidth(), 0.0f) << text;
  }
  // Another face could cover a text whose own font failed to load, which the glyph checks would
  // not show.
  EXPECT_FALSE(log.Contains("could not be loaded"));
}

TEST_F(Shaping, ABoldLabelFontDrawsArabicAndHindiFromTheirBoldFaces) {
  struct Case {
    const char* text;
    std::string_view regular;
    std::string_view bold;
  };
  const Case cases[] = {{"\u0627\u0644\u062A\u0627\u0644\u064A", engine::fonts::kArabic, engine::fonts::kArabicBold},
                        {"\u0916\u0947\u0932\u0947\u0902", engine::fonts::kDevanagari, engine::fonts::kDevanagariBold}};
  // The script's face follows the weight of the label's font, so the cases need one bold font and
  // one regular font.
  ASSERT_TRUE(Face(engine::fonts::kDisplay)->bold());
  ASSERT_FALSE(Face(engine::fonts::kDefault)->bold());
  for (const Case& c : cases) {
    for (const bool bold : {false, true}) {
      engine::TextLabel* label = Label(c.text, {1000, 100});
      label->SetFont(std::string(bold ? engine::fonts::kDisplay : engine::fonts::kDefault));
      const engine::FontFace* expected = Face(bold ? c.bold : c.regular);
      ASSERT_NE(expected, nullptr);
      for (const engine::ShapedGlyph& glyph : label->shapedText().glyphs) {
        EXPECT_EQ(glyph.face, expected) << c.text << (bold ? " bold" : " regular");
        EXPECT_NE(glyph.glyph, 0u);
      }
    }
  }
  // Without its bold file the script falls back to its regular face, with the one error.
  FontLibrary::Instance().SetFallbackFonts({{std::string(engine::fonts::kArabic), 0, "Fonts/NoSuchBold"}});
  engine::TextLabel* label = Label(cases[0].text, {1000, 100});
  label->SetFont(std::string(engine::fonts::kDisplay));
  for (const engine::ShapedGlyph& glyph : label->shapedText().glyphs) EXPECT_EQ(glyph.face, Face(engine::fonts::kArabic));
  // The count covers the whole test, so it also shows that the loop above logged no error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Fonts/NoSuchBold"));
}

TEST_F(Shaping, AMissingFontShowsBoxesAndLogsOnce) {
  // With no fallbacks, no other font can stand in for the missing one.
  FontLibrary::Instance().SetFallbackFonts({});
  engine::TextLabel* label = Label("ab c", {1000, 100});
  label->SetFont("Fonts/NoSuchFont");
  engine::UiMesh mesh;
  label->PopulateMesh(mesh);
  EXPECT_EQ(mesh.vertices().size(), 3u * 4u) << "a box for each letter, none for the space";
  ASSERT_EQ(mesh.runs().size(), 1u);
  EXPECT_NE(mesh.runs()[0].texture, nullptr);
  EXPECT_GT(label->preferredWidth(), 0.0f);
  engine::TextLabel* second = Label("more", {1000, 100});
  second->SetFont("Fonts/NoSuchFont");
  second->PopulateMesh(mesh);
  // PopulateMesh replaces what the mesh held: four letters give 16 vertices, not 12 + 16.
  EXPECT_EQ(mesh.vertices().size(), 4u * 4u);
  // The second label names the same missing font and adds no further error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Fonts/NoSuchFont"));
}

TEST_F(Shaping, CharactersNoFontHasShowAsBoxes) {
  engine::TextLabel* label = Label("a\U0001F600b", {1000, 100});  // an emoji: no Noto face here has it
  const engine::ShapedText& shaped = label->shapedText();
  ASSERT_EQ(shaped.glyphs.size(), 3u);
  EXPECT_EQ(shaped.glyphs[1].face, nullptr);
  engine::UiMesh mesh;
  label->PopulateMesh(mesh);
  // The character without a face still gets a quad, so three characters give 12 vertices.
  EXPECT_EQ(mesh.vertices().size(), 3u * 4u);
  // A character that no font has is not an error, unlike a font that cannot be loaded.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
