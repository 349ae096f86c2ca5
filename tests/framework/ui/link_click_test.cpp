/*
 * Lays out a sentence containing one link, taps the middle of a glyph outside it and then of one
 * inside it, and checks that only the second tap raises the link's id.
 */
#include <string>
#include <vector>

#include "engine/resources/asset_roots.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/text_label.h"
#include "framework/ui/styled_text_link_click_event_sender.h"
#include "tests/framework/ui/widgets_fixture.h"

namespace {

using engine::Vector2;

class LinkClickTest : public test::WidgetsTest {
 protected:
  LinkClickTest() { engine::FontLibrary::Reset(1024); }
  ~LinkClickTest() override {
    // The engine is shut down first, while the fonts and the store still exist: this body runs
    // before the store member and the base class are destroyed.
    engine.Shutdown();
    engine::FontLibrary::Reset();
  }
  engine::ResourceStore store{engine::AssetRoots::Find()};
};

TEST_F(LinkClickTest, AClickOnALinkRaisesItsInformationAndElsewhereNothing) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& rect = test::MakeRect(canvas, "Terms", {0, 0}, {1000, 100});
  auto* label = rect.gameObject().AddComponent<engine::TextLabel>();
  label->SetText("Read the <link=\"terms\">terms</link> now");
  auto* sender = rect.gameObject().AddComponent<framework::StyledTextLinkClickEventSender>();
  sender->SetTextComponent(label);
  std::vector<std::string> clicked;
  sender->LinkClicked.Subscribe([&clicked](engine::LinkInfo link) { clicked.push_back(link.linkId); });
  Frame();

  const engine::TextLayout& layout = label->layout();
  const engine::TextLine& line = layout.lines[0];
  const float middle = (line.top + line.bottom) / 2;
  // Tags produce no glyphs but spaces do, so "Read the " takes indices 0 to 8 and the link's text
  // starts at 9.
  const engine::LaidGlyph& t = layout.glyphs[9];  // the "t" of "terms"
  const engine::LaidGlyph& r = layout.glyphs[0];
  const Vector2 centre{540, 960};  // the rectangle's pivot on the screen
  // Glyph coordinates are relative to the pivot, so adding the pivot's screen position gives the
  // point to tap.
  Tap(centre + Vector2{r.x + r.advance / 2, middle});
  EXPECT_TRUE(clicked.empty());
  Tap(centre + Vector2{t.x + t.advance / 2, middle});
  EXPECT_EQ(std::vector<std::string>{"terms"}, clicked);
}

}  // namespace
