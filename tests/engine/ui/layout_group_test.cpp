/*
 * Checks where layout groups put their children, by adding a group to one 400 x 600 panel, giving
 * the children sizes or layout elements, running a pass and comparing rectangles in the panel's
 * own space. That space has its origin at the panel's centre, so the edges are at -200 and 200
 * across and at -300 and 300 up, and the first row sits at the largest y. Passes run through
 * Frame(), except in the last test, which forces one directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using test::MakeRect;

using engine::LayoutElement;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class LayoutGroupTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    panel = &MakeRect(MakeCanvas(), "Panel", {0, 0}, {400, 600});
  }

  // The 40 x 40 default shows through on an axis the group does not control: the horizontal test
  // expects heights of 40 for that reason.
  RectTransform& Child(const char* name, Vector2 size = {40, 40}) { return MakeRect(*panel, name, {0, 0}, size); }
  // This adds a component without looking for an existing one. The horizontal test calls it twice
  // on one child and expects the preferred and the flexible width to count together.
  static LayoutElement& Element(RectTransform& rect) { return *rect.gameObject().AddComponent<LayoutElement>(); }

  // The child's rectangle in the panel's space (the panel's pivot at the origin).
  Rect InPanel(const RectTransform& child) const {
    // The local position is that of the child's pivot, and rect() is measured from that pivot, so
    // the sum gives the lower left corner whatever the pivot is.
    const Vector3 at = child.transform().localPosition();
    const Rect r = child.rect();
    return {at.x + r.x, at.y + r.y, r.width, r.height};
  }
  static void ExpectRect(const Rect& expected, const Rect& actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-3f) << what;
    EXPECT_NEAR(expected.width, actual.width, 1e-3f) << what;
    EXPECT_NEAR(expected.height, actual.height, 1e-3f) << what;
  }

  RectTransform* panel = nullptr;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksPreferredHeightsInsideThePaddingAndAligns) {
  auto* group = panel->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  group->SetPadding({10, 10, 20, 20});
  group->SetSpacing(5);
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  // Without this the rows would share the spare height, and the exact preferred heights expected
  // below would not hold.
  group->SetChildForceExpandHeight(false);
  RectTransform* rows[3] = {&Child("A"), &Child("B"), &Child("C")};
  const float heights[3] = {100, 50, 80};
  for (int i = 0; i < 3; ++i) Element(*rows[i]).SetPreferredHeight(heights[i]);
  Frame();
  // The padding leaves 400 - 20 = 380 across and a top at 300 - 20 = 280, so A starts at 280 - 100
  // = 180. B follows at 180 - 5 - 50 = 125 and C at 125 - 5 - 80 = 40.
  ExpectRect({-190, 180, 380, 100}, InPanel(*rows[0]), "A");
  ExpectRect({-190, 125, 380, 50}, InPanel(*rows[1]), "B");
  ExpectRect({-190, 40, 380, 80}, InPanel(*rows[2]), "C");
  // The rows' 230, two gaps of 5 and 40 of padding.
  EXPECT_FLOAT_EQ(280.0f, group->preferredHeight());

  group->SetChildAlignment(engine::TextAnchor::MiddleCenter);  // 320 spare: half above
  Frame();
  ExpectRect({-190, 20, 380, 100}, InPanel(*rows[0]), "A centred");

  rows[1]->gameObject().SetActive(false);  // an inactive child leaves the column
  Frame();
  // With B gone its gap goes too: 100 + 80 + 5 + 40 = 225 leaves 375 spare, 187.5 of it above. A
  // then runs from 92.5 to -7.5, and C ends at -7.5 - 5 - 80 = -92.5.
  ExpectRect({-190, -92.5f, 380, 80}, InPanel(*rows[2]), "C after B left");
}

TEST_F(LayoutGroupTest, HorizontalGroupSharesTheSurplusByFlexibleWidth) {
  auto* group = panel->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildControlWidth(true);
  group->SetChildForceExpandWidth(false);
  RectTransform& a = Child("A");
  RectTransform& b = Child("B");
  RectTransform& c = Child("C");
  Element(a).SetPreferredWidth(100);
  Element(a).SetFlexibleWidth(1);
  Element(b).SetPreferredWidth(50);
  Element(c).SetPreferredWidth(50);
  Element(c).SetFlexibleWidth(3);
  Frame();
  // 180 spare over 4 flexible units: 45 each.
  ExpectRect({-200, 260, 145, 40}, InPanel(a), "A");
  // B has no flexible width and stays at 50, starting at -200 + 145 + 10 = -45. C takes three
  // shares, 50 + 135 = 185, and ends exactly at the right edge, 200.
  ExpectRect({-45, 260, 50, 40}, InPanel(b), "B");
  ExpectRect({15, 260, 185, 40}, InPanel(c), "C");
}

TEST_F(LayoutGroupTest, GridFillsRowsOfCellsAndAContentFitterTakesThePreferredHeight) {
  auto* grid = panel->gameObject().AddComponent<engine::GridLayoutGroup>();
  // Three columns need 320 of the 400 units and a fourth would need 430, so seven cells make rows
  // of 3, 3 and 1.
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 10});
  RectTransform* cells[7];
  for (auto*& cell : cells) cell = &Child("Cell");
  Frame();
  ExpectRect({-200, 250, 100, 50}, InPanel(*cells[0]), "first");
  ExpectRect({-90, 190, 100, 50}, InPanel(*cells[4]), "second row, second column");
  ExpectRect({-200, 130, 100, 50}, InPanel(*cells[6]), "third row");

  grid->SetChildAlignment(engine::TextAnchor::UpperCenter);  // 3 columns are 320 wide: 40 spare each side
  auto* fitter = panel->gameObject().AddComponent<engine::ContentSizeFitter>();
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  Frame();
  EXPECT_FLOAT_EQ(170.0f, panel->rect().height) << "3 rows of 50 and 2 gaps of 10";
  // The fitter shrinks the panel about its centre, so the top moves from 300 to 85 and the first
  // cell starts at 85 - 50 = 35. The cells have to be placed against the new height within the
  // same frame.
  ExpectRect({-160, 35, 100, 50}, InPanel(*cells[0]), "first, centred");
}

TEST_F(LayoutGroupTest, NestedGroupsFollowTheirChildrenAndForceRebuildRunsAtOnce) {
  auto* column = panel->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetChildControlHeight(true);
  column->SetChildControlWidth(true);
  column->SetChildForceExpandHeight(false);
  RectTransform& row = Child("Row");
  auto* rowGroup = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  rowGroup->SetPadding({0, 0, 5, 5});
  rowGroup->SetChildControlHeight(true);
  rowGroup->SetChildForceExpandHeight(false);  // else the row asks for all the height there is
  RectTransform& icon = MakeRect(row, "Icon", {0, 0}, {30, 30});
  // This preferred height has to win over the icon's own 30. The row has no layout element, so its
  // height can reach the column only through the row's group.
  Element(icon).SetPreferredHeight(60);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  EXPECT_FLOAT_EQ(70.0f, row.rect().height) << "the icon's 60 and the row's padding";
  EXPECT_FLOAT_EQ(400.0f, row.rect().width);
}

}  // namespace
