/*
 * Checks how a scroll view moves its content by itself and under a finger. Physics tests call
 * Step() with fixed times, so decay and spring can be compared with exact sums; the drag test goes
 * through input events and Frame(). The content is 600 higher than the viewport, so its y runs
 * from 0 at the top to 600 at the bottom, while the normalized position runs the other way, from 1
 * to 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using test::MakeRect;

using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;

// A 400 x 400 viewport in the middle of the screen over a column 1000 high, resting at its top.
class ScrollRectTest : public test::UiTest {
 protected:
  // The closing Frame() lays out the view and content, so tests can call Step() at once with known
  // sizes.
  void SetUp() override {
    UiTest::SetUp();
    view = &MakeRect(MakeCanvas(), "Scroll", {0, 0}, {400, 400});
    view->gameObject().AddComponent<engine::RectMask2D>();
    view->gameObject().AddComponent<engine::Image>();  // takes the presses
    content = &MakeRect(*view, "Content", {0, 0}, {0, 1000}, {0, 1}, {1, 1}, {0.5f, 1});
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    Frame();
  }
  float Y() const { return content->anchoredPosition().y; }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, InertiaDecaysByTheDecelerationRatePerSecond) {
  EXPECT_FLOAT_EQ(1.0f, scroll->verticalNormalizedPosition());
  EXPECT_TRUE(scroll->verticalScrollbarNeeded());
  EXPECT_FALSE(scroll->horizontalScrollbarNeeded());
  scroll->SetVelocity({0, 1000});
  float expected = 0.0f;
  for (int step = 1; step <= 10; ++step) {
    scroll->Step(0.1f);
    // The speed decays before it moves the content, so the first step already uses the reduced
    // speed. Ten steps add up to about 390, short of the 600 limit, so the edge does not disturb
    // the sum.
    expected += 0.1f * 1000.0f * std::pow(0.135f, 0.1f * static_cast<float>(step));
  }
  EXPECT_NEAR(135.0f, scroll->velocity().y, 0.01f) << "0.135 of the speed is left after one second";
  EXPECT_NEAR(expected, Y(), 0.05f);
  EXPECT_NEAR(1.0f - expected / 600.0f, scroll->verticalNormalizedPosition(), 1e-4f);
}

TEST_F(ScrollRectTest, ElasticEdgesPullTheContentBackWithoutOvershoot) {
  content->SetAnchoredPosition({0, -100});  // dragged 100 below its top rest
  float last = Y();
  // The position has to rise strictly at each step. Together with the 54 steps below this makes
  // one second.
  for (int step = 0; step < 6; ++step) {  // the first 0.1 s, the elasticity
    scroll->Step(1.0f / 60.0f);
    EXPECT_GT(Y(), last);
    last = Y();
  }
  EXPECT_LT(Y(), 0.0f);
  EXPECT_GT(Y(), -60.0f) << "most of the way back within the elasticity";
  for (int step = 0; step < 54; ++step) {
    scroll->Step(1.0f / 60.0f);
    EXPECT_LE(Y(), 1e-3f) << "no overshoot past the edge";
  }
  EXPECT_NEAR(0.0f, Y(), 0.5f);
  // The comparison is exact: the spring has to end at rest and not creep on with a tiny speed.
  EXPECT_EQ(0.0f, scroll->velocity().y);

  // Past the far end the same pull works the other way; normalized positions can be set.
  scroll->SetVerticalNormalizedPosition(0.0f);
  // The range is 1000 - 400 = 600, so 0 is the bottom at y = 600 and 0.5 is y = 300.
  EXPECT_NEAR(600.0f, Y(), 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(300.0f, Y(), 1e-3f);
}

TEST_F(ScrollRectTest, ADragMovesTheContentAndLeavesItCoasting) {
  const Vector2 centre{540, 960};
  input.Add(Now(), engine::InputEvent::FingerDown(1, centre));
  Frame();
  for (int i = 1; i <= 10; ++i) {
    input.Add(Now(), engine::InputEvent::FingerMove(1, centre + Vector2(0, 20.0f * static_cast<float>(i))));
    Frame();
  }
  EXPECT_TRUE(scroll->dragging());
  // The finger moves 200 in all, but the first step of 20 goes into starting the drag, leaving
  // 180.
  EXPECT_NEAR(180.0f, Y(), 1e-3f) << "the content follows the finger from where the drag began";
  // The release is at the last move's position, so any further movement has to come from the speed
  // gathered during the drag.
  input.Add(Now(), engine::InputEvent::FingerUp(1, centre + Vector2(0, 200)));
  Frame();
  EXPECT_FALSE(scroll->dragging());
  const float released = Y();
  Frames(5);
  EXPECT_GT(Y(), released) << "inertia carries it on";
}

}  // namespace
