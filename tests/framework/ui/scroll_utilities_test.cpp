#include <string>

#include "engine/core/engine.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/scroll_utilities.h"
#include "tests/framework/ui/widgets_fixture.h"

namespace {

using engine::Vector2;

// A 600 x 800 viewport over a column of 20 rows of 100, the first at the top.
class ScrollUtilitiesTest : public test::WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& viewport = test::MakeRect(canvas, "Viewport", {0, 0}, {600, 800});
    content = &test::MakeRect(viewport, "Content", {0, 0}, {0, 2000}, {0, 1}, {1, 1}, {0.5f, 1});
    for (int i = 0; i < 20; ++i)
      rows[i] = &test::MakeRect(*content, "Row", {0, -50.0f - 100.0f * i}, {0, 100}, {0, 1}, {1, 1});
    scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(&viewport);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    Frame();
  }

  // Frames until the scroll reports it finished (at most 120).
  int ScrollTo(int row, float duration) {
    bool finished = false;
    scroll->StartRoutine(framework::ScrollUtilities::ScrollToElementByYRoutine(*scroll, *rows[row], duration,
                                                                                [&finished] { finished = true; }, true));
    int frames = 0;
    while (!finished && frames < 120) {
      Frame();
      ++frames;
    }
    return frames;
  }

  engine::RectTransform* content = nullptr;
  engine::RectTransform* rows[20] = {};
  engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollUtilitiesTest, ARowIsBroughtToTheMiddleOverTheDuration) {
  struct Case {
    int row;
    float contentY;
  };
  // Row 0 is already at the top: the target is raised to 0. Row 10's centre (1050 down) goes to the
  // viewport's middle (400 down).
  for (const Case c : {Case{0, 0.0f}, Case{10, 650.0f}, Case{5, 150.0f}}) {
    const int frames = ScrollTo(c.row, 0.5f);
    EXPECT_NEAR(31, frames, 1) << "ends once the duration has passed, row " << c.row;
    EXPECT_NEAR(c.contentY, content->anchoredPosition().y, 1e-3f) << "row " << c.row;
  }
}

TEST_F(ScrollUtilitiesTest, ARowBeyondTheScrollRangeStopsAtItsEnd) {
  const int frames = ScrollTo(19, 0.5f);  // its centre would need 1550; the range ends at 1200
  EXPECT_LT(frames, 30) << "stopped early, and still reported";
}

}  // namespace
