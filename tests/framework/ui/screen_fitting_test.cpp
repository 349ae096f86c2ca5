/*
 * Checks how UI adapts to the screen: canvas scaling by aspect ratio, fitting to the safe area,
 * undoing that fit for single elements, and sizing a frame to scaled content. Most of the
 * safe-area tests send a screen size and a safe area through the fixture first, then make a fitter
 * that turns the area into anchors from 0 to 1. A compensator listens to that fitter and moves its
 * own offsets to cover the space the fitter gave up. Anchors are compared with a small tolerance
 * because they are quotients of pixel counts.
 */
#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/layout_group.h"
#include "framework/ui/adaptive_canvas_scaler.h"
#include "framework/ui/content_size_fitter_with_scale.h"
#include "framework/ui/safe_area.h"
#include "tests/framework/ui/widgets_fixture.h"

namespace {

using engine::Rect;
using engine::Vector2;
using framework::SafeAreaCompensationMode;
using framework::SafeAreaCompensator;
using framework::SafeAreaFitter;

void ExpectNear(Vector2 expected, Vector2 actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
}

class ScreenFittingTest : public test::WidgetsTest {
 protected:
  // The safe area arrives as an input event stamped with the current time, so it takes effect only
  // in the frame run here. Callers can create widgets right after this and have them see the new
  // screen.
  void SetScreenAndSafeArea(int width, int height, Rect safeArea) {
    SetScreen(width, height);
    input.Add(Now(), engine::InputEvent::SafeArea(safeArea));
    Frame();
  }
  // A full-screen rectangle with a fitter, under a canvas of screen pixels.
  SafeAreaFitter& MakeFitter(engine::Canvas& canvas) {
    engine::RectTransform& rect = test::MakeRect(canvas, "Safe", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    return *rect.gameObject().AddComponent<SafeAreaFitter>();
  }
};

TEST_F(ScreenFittingTest, AdaptiveScalerMatchesByTheLongerOverTheShorterSide) {
  engine::Canvas& canvas = MakeCanvas();
  auto* scaler = canvas.gameObject().AddComponent<framework::AdaptiveCanvasScaler>();
  scaler->a_WidthHeightMatchValueByAspectData = {16.0f / 9.0f, 1.0f};
  scaler->b_WidthHeightMatchValueByAspectData = {2.5f, 0.0f};
  const float r = 2340.0f / 1080.0f;  // 2.1667
  // The ratio lies between the two records, so the match value is interpolated: (2.1667 - 1.7778)
  // / (2.5 - 1.7778) is about 0.538, which leaves about 0.462. Portrait and landscape give the
  // same result because the longer side is always divided by the shorter.
  const float expected = 1.0f - (r - 16.0f / 9.0f) / (2.5f - 16.0f / 9.0f);
  for (Vector2 screen : {Vector2{1080, 2340}, Vector2{2340, 1080}}) {
    scaler->UpdateScale(screen);
    EXPECT_NEAR(expected, scaler->matchWidthOrHeight(), 1e-5f) << screen.x << "x" << screen.y;
  }
  // Two records with the same aspect leave a zero span to interpolate over, so this case guards
  // against dividing by it.
  scaler->b_WidthHeightMatchValueByAspectData = {16.0f / 9.0f, 0.0f};
  scaler->UpdateScale({1080, 2340});
  EXPECT_EQ(1.0f, scaler->matchWidthOrHeight()) << "equal aspects take the first record";
  scaler->b_WidthHeightMatchValueByAspectData = {2.0f, 0.0f};
  scaler->UpdateScale({1080, 2340});
  EXPECT_EQ(0.0f, scaler->matchWidthOrHeight()) << "beyond the second aspect it is clamped";
}

TEST_F(ScreenFittingTest, TheFitterAnchorsToTheSafeAreaWithinItsRestrictions) {
  struct Case {
    Rect safeArea;
    bool ignoreBottom, ignoreSides;
    Vector2 min, max;
    const char* what;
  };
  const float h = 2340.0f;
  // Areas are x, y, width and height from the bottom left. In the second case the area runs from
  // 60 to 60 + 2180 = 2240, so the vertical anchors are 60 / 2340 and 2240 / 2340. The first case
  // has its top at the same height but no bottom inset, so its lower anchor stays 0.
  const Case cases[] = {
      {{0, 0, 1080, 2240}, false, false, {0, 0}, {1, 2240 / h}, "top notch"},
      {{0, 60, 1080, 2180}, false, false, {0, 60 / h}, {1, 2240 / h}, "notch and home bar"},
      {{0, 60, 1080, 2180}, true, false, {0, 0}, {1, 2240 / h}, "ignoring the bottom"},
      {{40, 60, 1000, 2180}, false, true, {0, 60 / h}, {1, 2240 / h}, "side insets are kept out by the defaults"},
  };
  engine::Canvas& canvas = MakeCanvas();
  for (const Case& c : cases) {
    SetScreenAndSafeArea(1080, 2340, c.safeArea);
    SafeAreaFitter& fitter = MakeFitter(canvas);
    fitter.ignoreBottom = c.ignoreBottom;
    fitter.ignoreSides = c.ignoreSides;
    int refreshed = 0;
    // Subscribed after the component was added, so the count covers only the explicit refresh
    // below.
    fitter.Refreshed.Subscribe([&refreshed] { ++refreshed; });
    fitter.Refresh();
    ExpectNear(c.min, fitter.RectTransform().anchorMin(), c.what);
    ExpectNear(c.max, fitter.RectTransform().anchorMax(), c.what);
    EXPECT_EQ(1, refreshed);
  }
}

TEST_F(ScreenFittingTest, TheFitterRefitsAFrameAfterItsRectangleChangesSize) {
  SetScreenAndSafeArea(1080, 2340, {0, 0, 1080, 2240});
  engine::Canvas& canvas = MakeCanvas();
  SafeAreaFitter& fitter = MakeFitter(canvas);
  fitter.minAnchorRestriction = {1, 1};  // no restriction: the safe area on both axes
  fitter.maxAnchorRestriction = {0, 0};
  // Lets the fitter settle in portrait before anything is counted.
  Frame();
  int refreshed = 0;
  fitter.Refreshed.Subscribe([&refreshed] { ++refreshed; });
  SetScreenAndSafeArea(2340, 1080, {100, 0, 2240, 1080});  // turned: the notch on the left
  EXPECT_EQ(0, refreshed) << "not in the pass that saw the change";
  Frames(2);
  EXPECT_GE(refreshed, 1);
  ExpectNear({100 / 2340.0f, 0}, fitter.RectTransform().anchorMin(), "turned");
  // Refitting changes the fitter's own rectangle, which could set off another refit. At most one
  // more is allowed here, so an endless loop of refits would fail.
  const int settled = refreshed;
  Frames(5);
  EXPECT_LE(refreshed, settled + 1) << "refitting to the same area settles";
}

TEST_F(ScreenFittingTest, TheCompensatorGivesBackWhatTheFitterTook) {
  struct Case {
    SafeAreaCompensationMode mode;
    Rect safeArea;
    Vector2 offsetMin, offsetMax;
  };
  // The first area ends at 2240 of 2340, so Top has to raise the upper edge by 100. The second has
  // insets at both ends, 60 below and 100 above, which shows that Bottom gives back only the 60
  // and None gives back nothing.
  const Case cases[] = {
      {SafeAreaCompensationMode::Top, {0, 0, 1080, 2240}, {0, 0}, {0, 100}},         // up under the notch
      {SafeAreaCompensationMode::Bottom, {0, 60, 1080, 2180}, {0, -60}, {0, 0}},   // down over the home bar
      {SafeAreaCompensationMode::None, {0, 60, 1080, 2180}, {0, 0}, {0, 0}},
  };
  engine::Canvas& canvas = MakeCanvas();
  for (const Case& c : cases) {
    SetScreenAndSafeArea(1080, 2340, c.safeArea);
    SafeAreaFitter& fitter = MakeFitter(canvas);
    engine::RectTransform& header = test::MakeRect(fitter, "Header", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto* compensator = header.gameObject().AddComponent<SafeAreaCompensator>();
    compensator->compensationMode = c.mode;
    compensator->safeAreaFitter = &fitter;
    // The fitter is assigned only after the component was added, so switching it off and on makes
    // it go through enabling again with the fitter known.
    compensator->SetEnabled(false);
    compensator->SetEnabled(true);  // subscribes to the fitter
    fitter.Refresh();
    ExpectNear(c.offsetMin, header.offsetMin(), "offset min");
    ExpectNear(c.offsetMax, header.offsetMax(), "offset max");
    fitter.Refresh();
    ExpectNear(c.offsetMin, header.offsetMin(), "again: from the remembered start, not added up");
    ExpectNear(c.offsetMax, header.offsetMax(), "again: from the remembered start, not added up");
  }
}

TEST_F(ScreenFittingTest, CoincidingFitterAnchorsLeaveTheCompensatorsOffsets) {
  SetScreenAndSafeArea(1080, 2340, {0, 2340, 1080, 0});  // a platform reporting no height
  engine::Canvas& canvas = MakeCanvas();
  SafeAreaFitter& fitter = MakeFitter(canvas);
  fitter.Refresh();
  // A precondition, not the result: both vertical anchors have to be equal (here 2340 / 2340 = 1),
  // otherwise the zero-span case below is not exercised.
  ASSERT_EQ(fitter.RectTransform().anchorMin().y, fitter.RectTransform().anchorMax().y);
  for (SafeAreaCompensationMode mode : {SafeAreaCompensationMode::Top, SafeAreaCompensationMode::Bottom}) {
    engine::RectTransform& header = test::MakeRect(canvas, "Header", {0, -20}, {0, 200}, {0, 1}, {1, 1});
    // Kept from before the refresh, because the offsets have to come through it unchanged when
    // there is no height to scale by.
    const Vector2 offsetMax = header.offsetMax(), position = header.anchoredPosition();
    auto* compensator = header.gameObject().AddComponent<SafeAreaCompensator>();
    compensator->compensationMode = mode;
    compensator->safeAreaFitter = &fitter;
    compensator->Refresh();
    EXPECT_FALSE(std::isnan(header.offsetMax().y));
    EXPECT_EQ(offsetMax, header.offsetMax());
    EXPECT_EQ(position, header.anchoredPosition());
  }
}

TEST_F(ScreenFittingTest, ScaledSizeFitterTakesTheLargestActiveTrackedSize) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& frame = test::MakeRect(canvas, "Frame", {0, 0}, {10, 10});
  engine::RectTransform& a = test::MakeRect(canvas, "A", {0, 0}, {200, 100});
  engine::RectTransform& b = test::MakeRect(canvas, "B", {0, 0}, {250, 300});
  // Scaling reverses the order: A is 200 * 1.5 = 300 wide and B is 250 * 0.5 = 125, although B is
  // wider unscaled. A fitter that ignored scale would give 250.
  a.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
  b.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  auto* fitter = frame.gameObject().AddComponent<framework::ContentSizeFitterWithScale>();
  fitter->trackedRectTransforms = {&a, &b};
  fitter->SetHorizontalFit(framework::ContentSizeFitterWithScale::FitMode::PreferredSize);
  Frame();
  EXPECT_EQ(Vector2(300, 10), frame.sizeDelta()) << "A is widest scaled; the height is not fitted";

  a.gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(125.0f, frame.sizeDelta().x) << "an inactive rectangle does not count";
  // Vertical fitting is switched on at the same time, so both axes are tested with nothing to
  // measure: they keep 125 and 10 and do not collapse to 0.
  b.gameObject().SetActive(false);
  fitter->SetVerticalFit(framework::ContentSizeFitterWithScale::FitMode::PreferredSize);
  Frame();
  EXPECT_EQ(Vector2(125, 10), frame.sizeDelta()) << "with none active the size stays";
}

}  // namespace
