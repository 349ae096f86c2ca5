/*
 * Checks the label as a component: the mesh it fills, the work a change causes, finding links by
 * position and setting fields from JSON. PopulateMesh rewrites the mesh it is given with four
 * vertices per quad, in drawing order from back to front, so tests can reuse one mesh and find a
 * quad by its index. Setters mark the vertices dirty when a value differs, and the mark stays
 * until ClearVerticesDirty.
 */
#include <gtest/gtest.h>

#include "engine/resources/template_fields.h"
#include "engine/ui/ui_components.h"
#include "tests/engine/ui/text/text_fixture.h"
#include "tests/support/allocations/allocation_counter.h"

namespace {

class TextLabelTest : public test::TextTest {};

TEST_F(TextLabelTest, ColoursComeFromTagsAndTheLabel) {
  engine::TextLabel* label = Label("<color=red>a</color>b");
  label->SetColor({1, 1, 1, 0.5f});
  engine::UiMesh mesh;
  label->PopulateMesh(mesh);
  ASSERT_EQ(mesh.vertices().size(), 8u);
  // A colour tag replaces red, green and blue, while the label's alpha still applies: 0.5 of 255
  // rounds to 128. Vertex 4 is the first of the second glyph, which has no tag and stays white.
  EXPECT_EQ(mesh.vertices()[0].color, (engine::Color32{255, 0, 0, 128}));
  EXPECT_EQ(mesh.vertices()[4].color, (engine::Color32{255, 255, 255, 128}));
  // Quads lie around the pen: the first glyph starts near the rectangle's left edge.
  EXPECT_NEAR(mesh.vertices()[0].position.x, -200.0f, 4.0f);
}

TEST_F(TextLabelTest, OutlineShadowItalicAndBoldAddToTheQuads) {
  engine::TextLabel* label = Label("a");
  engine::UiMesh mesh;
  label->PopulateMesh(mesh);
  ASSERT_EQ(mesh.vertices().size(), 4u);
  // The vertices are copied because the next PopulateMesh overwrites them.
  const engine::UiVertex plain[4] = {mesh.vertices()[0], mesh.vertices()[1], mesh.vertices()[2], mesh.vertices()[3]};
  label->SetOutline(engine::Color::black, 2.0f);
  label->SetShadow({0, 0, 0, 0.5f}, {3, -3});
  EXPECT_TRUE(label->verticesDirty());
  label->PopulateMesh(mesh);
  ASSERT_EQ(mesh.vertices().size(), (1u + 8u + 1u) * 4u) << "shadow, eight outline copies, the glyph";
  EXPECT_EQ(mesh.vertices()[0].color, (engine::Color32{0, 0, 0, 128}));
  EXPECT_FLOAT_EQ(mesh.vertices()[0].position.x, plain[0].position.x + 3);
  EXPECT_FLOAT_EQ(mesh.vertices()[0].position.y, plain[0].position.y - 3);
  // The shadow and eight outline copies come before it: 9 quads of 4 vertices, so the glyph starts
  // at 36.
  EXPECT_FLOAT_EQ(mesh.vertices()[36].position.x, plain[0].position.x) << "the glyph itself comes last";

  engine::TextLabel* italic = Label("<i>a</i>");
  italic->PopulateMesh(mesh);
  // Vertex 0 is the bottom left corner and vertex 1 the top left. They share one x in upright
  // text, so the difference is the slant.
  EXPECT_GT(mesh.vertices()[1].position.x - mesh.vertices()[0].position.x, 1.0f) << "the top leans right";
  engine::TextLabel* bold = Label("<b>a</b>");
  bold->PopulateMesh(mesh);
  // Vertices 1 and 2 are the top corners, so this compares the width of the bold quad with the
  // plain one.
  EXPECT_GT(mesh.vertices()[2].position.x - mesh.vertices()[1].position.x, plain[2].position.x - plain[1].position.x);
}

TEST_F(TextLabelTest, OnlyChangesDoWork) {
  engine::TextLabel* label = Label("Score 100");
  engine::UiMesh mesh;
  label->PopulateMesh(mesh);
  // Clears the mark left by the first text, so the check below sees only what the two setters do.
  label->ClearVerticesDirty();
  label->SetText("Score 100");
  label->SetFontSize(label->fontSize());
  EXPECT_FALSE(label->verticesDirty()) << "setting the same values changes nothing";
  (void)label->preferredWidth();  // measured once after a change
  (void)label->preferredHeight();
  const auto* shapedBefore = label->shapedText().glyphs.data();
  // Counting starts after the mesh and both preferred sizes were produced once, since that first
  // work may allocate.
  const int64_t before = test::AllocationCount();
  for (int i = 0; i < 10; ++i) {
    label->PopulateMesh(mesh);
    (void)label->preferredWidth();
    (void)label->preferredHeight();
  }
  EXPECT_EQ(test::AllocationCount(), before) << "an unchanged label allocates nothing";
  // The same buffer address shows that the shaped glyphs were kept.
  EXPECT_EQ(label->shapedText().glyphs.data(), shapedBefore);
  label->SetText("Score 200");
  EXPECT_TRUE(label->verticesDirty());

  // A counter that changes every frame reshapes into the buffers it already has.
  const std::string scores[] = {"Score 1", "Score 22", "Score 333", "<b>Score</b> 4"};
  // One round with each text lets the buffers grow to the largest need, tags included. The strings
  // are built beforehand so that making them is not counted.
  for (const std::string& score : scores) {
    label->SetText(score);
    label->PopulateMesh(mesh);
  }
  const int64_t warmed = test::AllocationCount();
  for (int frame = 0; frame < 20; ++frame) {
    // Neighbouring frames get different texts, so each SetText is a real change and not the early
    // exit for equal values.
    label->SetText(scores[frame % 4]);
    label->PopulateMesh(mesh);
  }
  EXPECT_EQ(test::AllocationCount(), warmed) << "a changing short text allocates nothing once warmed up";
}

TEST_F(TextLabelTest, FindsTheLinkUnderAPoint) {
  engine::TextLabel* label = Label("Read the <link=\"terms\">terms</link> now", {1000, 100});
  const engine::TextLayout& layout = label->layout();
  // "Read the " has nine characters with one glyph each, spaces included, so the link's first
  // glyph is at index 9.
  const engine::LaidGlyph& t = layout.glyphs[9];  // "t" of terms
  const engine::TextLine& line = layout.lines[0];
  const float middle = (line.top + line.bottom) / 2;
  const std::optional<engine::LinkInfo> hit = label->FindLinkAt({t.x + t.advance / 2, middle});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->linkId, "terms");
  EXPECT_EQ(hit->linkText, "terms");
  EXPECT_EQ(hit->linkIndex, 0);
  const engine::LaidGlyph& r = layout.glyphs[0];
  EXPECT_FALSE(label->FindLinkAt({r.x + r.advance / 2, middle}).has_value());
  // The x is the same as in the hit, but y grows upwards, so 5 above the top lies outside the
  // line.
  EXPECT_FALSE(label->FindLinkAt({t.x + t.advance / 2, line.top + 5}).has_value());
}

TEST_F(TextLabelTest, TemplatesSetItsFields) {
  // Registration comes first, because Find looks up the reader for the component's type.
  engine::RegisterUiComponents();
  const engine::TemplateFields::Reader reader = engine::TemplateFields::Find(typeid(engine::TextLabel));
  ASSERT_NE(reader, nullptr);
  engine::TextLabel* label = Label("");
  engine::JsonReadContext context("test");
  reader(*label, engine::Json::parse(R"({"text":"Go!","fontSize":48.0,"alignment":4,"bestFit":true,
      "outlineWidth":2.0,"font":"Fonts/NotoSansDisplay-Bold"})"), context);
  EXPECT_EQ(label->text(), "Go!");
  EXPECT_FLOAT_EQ(label->fontSize(), 48.0f);
  // Alignments are numbered row by row from the top left, so 4 is the middle one.
  EXPECT_EQ(label->alignment(), engine::TextAlignment::Center);
  EXPECT_TRUE(label->bestFit());
  EXPECT_EQ(label->font(), "Fonts/NotoSansDisplay-Bold");
  // Reading the shaped glyphs shows that the font from the template is used for shaping and not
  // only stored as a name.
  EXPECT_EQ(label->shapedText().glyphs.at(0).face,
            engine::FontLibrary::Instance().Face(engine::fonts::kDisplay));
}

}  // namespace
