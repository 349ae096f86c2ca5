/*
 * Checks the arithmetic that turns anchors, pivots, offsets and sizes into rectangles, and the
 * conversions between those and screen points. Tests set up a rectangle, let Frame() or a forced
 * update lay it out, and compare corners or local points with values worked out by hand. On an
 * unscaled canvas one unit is one pixel of the 1080 x 1920 screen with the origin at the bottom
 * left; the scaled canvas keeps that size in units while its pixels change.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using test::MakeRect;

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class RectTransformTest : public test::UiTest {};

struct AnchorCase {
  const char* name;
  // The size is added to the distance between the anchors, so it is the full size when they
  // coincide and a difference when they are apart. The position moves the pivot.
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Vector2 bottomLeft, topRight;  // screen pixels
};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceTheCornersOnTheScreen) {
  // For the top strip, the anchors span 1080 and -100 leaves 980, from 50 to 1030. For the
  // off-centre pivot, the pivot lands on 640, 1060; a quarter of 200 lies to its left and three
  // quarters of 400 below, giving 590, 760. A negative width collapses to zero at the pivot, while
  // the height of 20 is kept.
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790}, {220, 1890}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 60}, {1020, 10}, {1070, 70}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-100, 80}, {50, 1840}, {1030, 1920}},
      {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {100, 100}, {200, 400}, {590, 760}, {790, 1160}},
      {"negative size is empty", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 20}, {540, 950}, {540, 970}},
  };
  engine::Canvas& canvas = MakeCanvas();
  for (const AnchorCase& c : cases) {
    RectTransform& rect = MakeRect(canvas, c.name, c.position, c.size, c.anchorMin, c.anchorMax, c.pivot);
    Frame();
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right; the other two follow from them as
    // nothing is rotated.
    EXPECT_TRUE(engine::ApproximatelyEqual(c.bottomLeft, engine::ToVector2(corners[0]), 1e-3f)) << c.name;
    EXPECT_TRUE(engine::ApproximatelyEqual(c.topRight, engine::ToVector2(corners[2]), 1e-3f)) << c.name;
  }
}

TEST_F(RectTransformTest, AScaledCanvasKeepsReferenceUnitsOnAHalfSizeScreen) {
  SetScreen(540, 960);
  engine::Canvas& canvas = MakeCanvas("Scaled", 0, true);
  RectTransform& rect = MakeRect(canvas, "Corner", {20, -30}, {200, 100}, {0, 1}, {0, 1}, {0, 1});
  Frame();
  EXPECT_FLOAT_EQ(0.5f, canvas.scaleFactor());
  EXPECT_EQ(Vector2(1080, 1920), canvas.GetComponent<RectTransform>()->rect().size());
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  // All units are halved: the top is 960 - 15 = 945, the bottom 945 - 50 = 895, and x runs from 10
  // to 10 + 100.
  EXPECT_TRUE(engine::ApproximatelyEqual(Vector2(10, 895), engine::ToVector2(corners[0]), 1e-3f));
  EXPECT_TRUE(engine::ApproximatelyEqual(Vector2(110, 945), engine::ToVector2(corners[2]), 1e-3f));

  // Matching the height on a wider screen: the factor follows the height alone.
  canvas.GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
  // The height still gives 960 / 1920 = 0.5, though the width alone would give 1. At that factor
  // 1080 pixels are 2160 units.
  SetScreen(1080, 960);
  Frame();
  EXPECT_FLOAT_EQ(0.5f, canvas.scaleFactor());
  EXPECT_FLOAT_EQ(2160.0f, canvas.GetComponent<RectTransform>()->rect().width);
}

TEST_F(RectTransformTest, SizeAlongAnAxisKeepsTheAnchorsAndSizeChangesAreReportedOnce) {
  engine::Canvas& canvas = MakeCanvas();
  // Stretched along the bottom edge, the bar is 1080 - 80 = 1000 wide at first.
  RectTransform& bar = MakeRect(canvas, "Bar", {0, 0}, {-80, 40}, {0, 0}, {1, 0});
  int changes = 0;
  bar.dimensionsChanged().Subscribe([&] { ++changes; });
  Frame();
  EXPECT_EQ(0, changes) << "the first layout is no change";
  bar.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 300.0f);
  // The anchors still span 1080, so a width of 300 is stored as -780. It can be read before any
  // frame has run.
  EXPECT_FLOAT_EQ(300.0f - 1080.0f, bar.sizeDelta().x);
  EXPECT_EQ(Vector2(0, 0), bar.anchorMin());
  Frame();
  // The second frame changes nothing and shows that a change already reported is not reported
  // again.
  Frame();
  EXPECT_EQ(1, changes);
  EXPECT_FLOAT_EQ(300.0f, bar.rect().width);

  bar.SetAnchoredPosition({0, 500});
  engine::Canvas::ForceUpdateCanvases();  // positions now, not at the next frame's pass
  EXPECT_FLOAT_EQ(500.0f, bar.transform().position().y);
}

TEST_F(RectTransformTest, ScreenPointsConvertToRectanglesWithAndWithoutACamera) {
  engine::Canvas& canvas = MakeCanvas();
  RectTransform& panel = MakeRect(canvas, "Panel", {100, 0}, {200, 200});
  Frame();
  Vector2 local;
  // The panel's centre is at 640, 960, so the point is 10 right of it and 40 above. The panel
  // spans 540 to 740 and 860 to 1060, which puts the next two points just inside and just outside.
  // The camera is null because the canvas lies directly in screen pixels.
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {650, 1000}, nullptr, local));
  EXPECT_TRUE(engine::ApproximatelyEqual(Vector2(10, 40), local, 1e-3f));
  EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(panel, {545, 870}));
  EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(panel, {530, 960}));

  // A world-space label 10 m in front of a camera looking along +z: its centre is the screen's.
  auto* cameraObject = engine::GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // The aspect has to match the screen's for world points to land on the expected pixels.
  camera->SetAspect(1080.0f / 1920.0f);
  auto* labelObject = engine::GameObject::Create("Label");
  auto* label = labelObject->AddComponent<RectTransform>();
  label->SetSizeDelta({2, 1});
  labelObject->transform().SetPosition({0, 0, 10});
  const Vector2 centre = engine::RectTransformUtility::WorldToScreenPoint(camera, {0, 0, 10});
  EXPECT_TRUE(engine::ApproximatelyEqual(Vector2(540, 960), centre, 0.5f));
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*label, {540, 960}, camera, local));
  EXPECT_TRUE(engine::ApproximatelyEqual(Vector2(0, 0), local, 1e-3f));
  // The label is 2 wide about its centre, so x = 1 is its right edge. Halfway to that edge is
  // inside and 5 pixels beyond it is outside, whatever the field of view.
  const Vector2 right = engine::RectTransformUtility::WorldToScreenPoint(camera, {1, 0, 10});
  EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*label, (centre + right) * 0.5f, camera));
  EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(*label, right + Vector2(5, 0), camera));
}

}  // namespace
