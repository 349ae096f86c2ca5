/*
 * Checks two kinds of progress bar: one that shows a normalized value through a scale or an
 * image's fill amount, and one that resizes a stretched rectangle. The tests set values and read
 * them back both from the bar and from the object that displays it, so a bar that remembers a
 * value without showing it fails. Timed behaviour, the damper and the animated run, is sampled
 * early and then again once it has settled.
 */
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "framework/ui/progress_bar_widget.h"
#include "framework/ui/rect_progress_bar.h"
#include "tests/framework/ui/widgets_fixture.h"

namespace {

using engine::Vector2;
using framework::ProgressBarWidget;
using framework::RectProgressBar;

class ProgressBarsTest : public test::WidgetsTest {};

TEST_F(ProgressBarsTest, NormalizedValueIsClampedRaisedOnlyOnChangeAndAlwaysShown) {
  engine::Canvas& canvas = MakeCanvas();
  for (auto type : {ProgressBarWidget::FillType::TransformHorizontalScale, ProgressBarWidget::FillType::TransformVerticalScale,
                    ProgressBarWidget::FillType::ImageFill}) {
    engine::Image& fill = MakeImage(canvas, "Fill", {0, 0}, {400, 40});
    auto* bar = fill.gameObject().AddComponent<ProgressBarWidget>();
    bar->SetFill(&fill, type);
    std::vector<float> raised;
    bar->ValueChanged.Subscribe([&raised](float v) { raised.push_back(v); });
    // Reads the value from whatever the fill type drives: the fill amount for an image, otherwise
    // the x or y scale. It is compared with the bar's own value to catch the two drifting apart.
    auto shown = [&] {
      if (type == ProgressBarWidget::FillType::ImageFill) return fill.fillAmount();
      const engine::Vector3 s = fill.transform().localScale();
      return type == ProgressBarWidget::FillType::TransformHorizontalScale ? s.x : s.y;
    };

    bar->SetNormalizedValue(1.7f);
    EXPECT_EQ(1.0f, bar->NormalizedValue());
    EXPECT_EQ(std::vector<float>{1.0f}, raised);
    EXPECT_EQ(1.0f, shown());

    fill.transform().SetLocalScale({0.5f, 0.5f, 0.5f});  // the view drifted
    fill.SetFillAmount(0.5f);
    bar->SetNormalizedValue(1.0f);
    EXPECT_EQ(1u, raised.size()) << "the same value raises nothing";
    EXPECT_EQ(1.0f, shown()) << "but the view is refreshed";

    bar->SetNormalizedValue(-3.0f);
    // The full list is compared, so it also proves that the repeated 1 in between added no entry,
    // and that -3 was raised as the clamped 0.
    EXPECT_EQ((std::vector<float>{1.0f, 0.0f}), raised);
    EXPECT_EQ(0.0f, shown());
  }
}

TEST_F(ProgressBarsTest, FillEdgeIsWhereTheValueEndsInTheParent) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& fill = MakeImage(canvas, "Fill", {-100, 0}, {400, 40});
  fill.rectTransform()->SetPivot({0.0f, 0.5f});
  auto* bar = fill.gameObject().AddComponent<ProgressBarWidget>();
  bar->SetFill(&fill, ProgressBarWidget::FillType::ImageFill);
  // With the pivot on the left edge, the fill starts at x = -100, and a quarter of its 400 width
  // puts the edge at 0.
  EXPECT_FLOAT_EQ(-100.0f + 400.0f * 0.25f, bar->GetProgressBarFillEdgeXPositionByNormalizedValue(0.25f));
  // Vertically the pivot is in the middle, so the bottom is at -20 and a full bar of height 40
  // ends at 20.
  EXPECT_FLOAT_EQ(0.0f - 40.0f * 0.5f + 40.0f, bar->GetProgressBarFillEdgeYPositionByNormalizedValue(1.0f));
}

TEST_F(ProgressBarsTest, TheDamperEasesTheBarTowardsItsTarget) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& fill = MakeImage(canvas, "Fill", {0, 0}, {400, 40});
  auto* bar = fill.gameObject().AddComponent<ProgressBarWidget>();
  bar->SetFill(&fill, ProgressBarWidget::FillType::ImageFill);
  framework::ProgressBarWidgetValueDamper damper(*bar, 0.1f, 100.0f);
  // The damper moves the bar only while it is registered in an update layer; setting a target does
  // not change the value by itself.
  framework::AddToUpdate(damper, framework::EUpdateLayer::Gameplay);
  damper.SetTargetValue(0.8f);
  Frame();
  const float early = bar->NormalizedValue();
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 0.8f);
  Frames(120);
  EXPECT_NEAR(0.8f, bar->NormalizedValue(), 1e-3f);
  // The damper is a local object, so it has to leave the update layer before it goes out of scope.
  framework::RemoveFromUpdate(damper, framework::EUpdateLayer::Gameplay);
}

class RectProgressBarTest : public test::WidgetsTest {
 protected:
  // A bar whose fill is stretched across a parent of `width`.
  RectProgressBar& MakeBar(float width) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& frame = test::MakeRect(canvas, "Frame", {0, 0}, {width, 40});
    // Stretched from anchor 0 to 1, the fill's sizeDelta is its difference from the parent's size,
    // not its own width. The pivot at x = 0 keeps the left edge in place while the width changes.
    fill = &test::MakeRect(frame, "Fill", {0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 0.5f});
    highlight = &test::MakeRect(frame, "Highlight", {0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 0.5f});
    auto* bar = frame.gameObject().AddComponent<RectProgressBar>();
    bar->SetRects(fill, highlight);
    return *bar;
  }
  engine::RectTransform* fill = nullptr;
  engine::RectTransform* highlight = nullptr;
};

TEST_F(RectProgressBarTest, ValueIsTheFillsShareOfTheParentWidth) {
  struct Case {
    float parentWidth, value, sizeDeltaX, readBack;
  };
  // The expected sizeDelta is (value - 1) * parentWidth: for 0.25 of 400 the fill is 100 wide,
  // which is 300 less than its parent. A full bar therefore has 0 and an empty one -400. With a
  // parent of width 0 the share would be 0 / 0, so the bar has to read 0 there.
  const Case cases[] = {
      {400, 0.25f, -300, 0.25f},
      {400, 1.0f, 0, 1.0f},
      {400, 0.0f, -400, 0.0f},
      {0, 0.5f, 0, 0.0f},  // before the first layout: 0, not NaN
  };
  for (const Case& c : cases) {
    RectProgressBar& bar = MakeBar(c.parentWidth);
    bar.SetValue(c.value);
    EXPECT_FLOAT_EQ(c.sizeDeltaX, fill->sizeDelta().x) << c.parentWidth << " " << c.value;
    EXPECT_EQ(0.0f, fill->sizeDelta().y) << "height kept";
    EXPECT_FALSE(std::isnan(bar.Value()));
    EXPECT_FLOAT_EQ(c.readBack, bar.Value()) << c.parentWidth << " " << c.value;
  }
  RectProgressBar& empty = MakeBar(400);
  empty.SetRects(nullptr);
  empty.SetValue(0.5f);
  EXPECT_EQ(0.0f, empty.Value()) << "no fill reads 0";
}

TEST_F(RectProgressBarTest, ASecondSetAnimatedStopsTheFirstWhereItWasAndRunsFromThere) {
  RectProgressBar& bar = MakeBar(400);
  bar.SetValue(0.0f);
  bar.SetValueHighlight(0.0f);
  bar.SetAnimated(1.0f, 0.5f, 1.0f);
  Frames(30, 1.0f / 60.0f);
  const float halfway = bar.Value();
  EXPECT_GT(halfway, 0.3f);
  EXPECT_LT(halfway, 1.0f);
  EXPECT_GT(bar.ValueHighlight(), 0.1f);

  bar.SetAnimated(0.5f, 1.0f);
  // A step of 0.1 ms lets the second run begin without moving noticeably, so the value read is the
  // one it started from.
  Frame(1e-4f);
  EXPECT_NEAR(halfway, bar.Value(), 1e-3f) << "the second starts where the first stopped";
  // 90 frames are 1.5 s, long enough for a first run still active to show up as a value other than
  // 0.5.
  Frames(90);
  EXPECT_FLOAT_EQ(0.5f, bar.Value()) << "the first no longer pulls towards 1";
  EXPECT_NEAR(0.5f, bar.ValueHighlight(), 1e-4f) << "the highlight's own run finished";
}

}  // namespace
