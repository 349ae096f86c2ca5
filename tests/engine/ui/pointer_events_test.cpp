/*
 * Plays finger and key events through the whole input path and checks who receives them: the
 * graphic that is hit, the button that is clicked, the scroll view that takes over a drag, or the
 * game's driving pointer. Events are queued with input.Add at the current time and take effect in
 * the next Frame(), so a test queues, runs a frame and then looks. Positions are screen pixels on
 * a 1080 x 1920 screen whose centre is 540, 960, while objects are placed by offsets from their
 * parent's anchor.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/ui_touch_claims.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls.h"
#include "engine/ui/scroll_rect.h"
#include "game/race/input/primary_pointer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using test::MakeRect;

using engine::Button;
using engine::Vector2;

class PointerEventsTest : public test::UiTest {
 protected:
  // The image gives the button something to be hit on. The handler keeps a reference to the
  // counter, so the caller's variable has to outlive any click.
  Button& MakeButton(engine::Component& parent, const char* name, Vector2 at, Vector2 size, int& clicks) {
    engine::Image& image = MakeImage(parent, name, at, size);
    auto* button = image.gameObject().AddComponent<Button>();
    button->onClick().Subscribe([&clicks] { ++clicks; });
    return *button;
  }
};

TEST_F(PointerEventsTest, HitsGoToTheTopGraphicInDrawOrderPastBlockedAndIgnoredOnes) {
  engine::Canvas& front = MakeCanvas("Front", 5);
  engine::Canvas& back = MakeCanvas("Back", 0);  // enabled later, drawn below by its order
  engine::Image& low = MakeImage(back, "Low", {0, 0}, {400, 400});
  engine::Image& lower = MakeImage(back, "Lower", {0, 0}, {400, 400});
  engine::Image& top = MakeImage(front, "Top", {0, 0}, {200, 200});
  Frame();
  // The second point is 150 right of the centre: outside the top image, which reaches 100 to each
  // side, but inside the two behind it, which reach 200.
  const Vector2 centre{540, 960}, aside{540 + 150, 960};
  EXPECT_EQ(&top, Ui().Raycast(centre));
  EXPECT_EQ(&lower, Ui().Raycast(aside)) << "the later sibling draws over the earlier";

  // The two ways to be passed over are used together: the top image through a group on its object,
  // the next through its own flag. The ray then falls to the earliest image.
  top.gameObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  lower.SetRaycastTarget(false);
  Frame();
  EXPECT_EQ(&low, Ui().Raycast(centre));

  // No frame is run before the next checks, so switching the raycaster off has to work at once.
  back.GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(nullptr, Ui().Raycast(centre)) << "a canvas without its raycaster takes no hits";
  EXPECT_EQ(nullptr, Ui().Raycast({10, 10}));
}

TEST_F(PointerEventsTest, AClickNeedsPressAndReleaseOnTheButtonWhileInteractable) {
  engine::Canvas& canvas = MakeCanvas();
  int clicks = 0;
  Button& button = MakeButton(canvas, "Play", {0, 0}, {300, 120}, clicks);
  Frame();
  Tap({540, 960});
  EXPECT_EQ(1, clicks);

  input.Add(Now(), engine::InputEvent::FingerDown(1, {540, 960}));
  Frame();
  EXPECT_TRUE(button.isPressed());
  // The button spans 390 to 690 across and 900 to 1020 up, so this release is well outside it.
  input.Add(Now(), engine::InputEvent::FingerUp(1, {900, 100}));  // released elsewhere
  Frame();
  EXPECT_EQ(1, clicks);

  // The group sits on the canvas, not on the button, so the button has to take the state from its
  // ancestor.
  auto* group = canvas.gameObject().AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  Frame();
  Tap({540, 960});
  EXPECT_EQ(1, clicks) << "a group that is not interactable disables its buttons";
  EXPECT_FALSE(button.IsInteractable());
}

TEST_F(PointerEventsTest, APressOnAButtonIsTheUisAndAHudImageLeavesTheTouchToDriving) {
  engine::Canvas& hud = MakeCanvas("Hud");
  int clicks = 0;
  MakeButton(hud, "Pause", {400, 800}, {200, 200}, clicks);
  MakeImage(hud, "Speedometer", {0, -600}, {600, 300});  // a raycast target with no handler
  Frame();

  // An offset of 400, 800 from the centre puts the button at 940, 1760. The image below it, at 0,
  // -600, is centred on 540, 360.
  input.Add(Now(), engine::InputEvent::FingerDown(1, {940, 1760}));
  Frame();
  EXPECT_FALSE(game::PrimaryPointer::Read().held) << "the press on the button does not accelerate";
  input.Add(Now(), engine::InputEvent::FingerUp(1, {940, 1760}));
  Frame();
  EXPECT_EQ(1, clicks);

  input.Add(Now(), engine::InputEvent::FingerDown(1, {540, 360}));
  Frame();
  const game::PrimaryPointer pointer = game::PrimaryPointer::Read();
  EXPECT_TRUE(pointer.held && pointer.wentDown) << "the HUD image never takes a touch from driving";
  input.Add(Now(), engine::InputEvent::FingerUp(1, {540, 360}));
  Frame();
  EXPECT_FALSE(engine::UiTouchClaims::IsClaimed(0));
}

TEST_F(PointerEventsTest, ADragTakenByTheScrollViewCancelsTheClickOfTheButtonUnderIt) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& view = MakeRect(canvas, "Scroll", {0, 0}, {400, 800});
  view.gameObject().AddComponent<engine::Image>();
  engine::RectTransform& content = MakeRect(view, "Content", {0, 0}, {0, 2000}, {0, 1}, {1, 1}, {0.5f, 1});
  view.gameObject().AddComponent<engine::ScrollRect>()->SetContent(&content);
  int clicks = 0;
  MakeButton(content, "Row", {0, -50}, {400, 100}, clicks);
  Frame();
  // The view's top is 400 above the centre and the row's middle 50 below that, giving y = 1310.
  const Vector2 row{540, 960 + 400 - 50};
  input.Add(Now(), engine::InputEvent::FingerDown(1, row));
  Frame();
  // The finger climbs to 1350, still below the row's original top of 1360, and the row moves up
  // with the content. The release is therefore over the button, and only the cancelled press keeps
  // the count at 0.
  for (int i = 1; i <= 4; ++i) {
    input.Add(Now(), engine::InputEvent::FingerMove(1, row + Vector2(0, 10.0f * static_cast<float>(i))));
    Frame();
  }
  input.Add(Now(), engine::InputEvent::FingerUp(1, row + Vector2(0, 40)));
  Frame();
  EXPECT_EQ(0, clicks);
  // The finger travels 40, but the content may lag by what was spent before the drag began, so the
  // bound is loose.
  EXPECT_GT(content.anchoredPosition().y, 20.0f);
}

TEST_F(PointerEventsTest, OnlyTheTopWindowCountsAsTopmostForTheBackKey) {
  engine::Canvas& screens = MakeCanvas("Screens", 0);
  engine::Canvas& popup = MakeCanvas("Popup", 10);
  engine::Canvas& hud = MakeCanvas("Hud", 20);
  engine::Destroy(hud.GetComponent<engine::GraphicRaycaster>());  // draws on top but takes no input
  Frame();
  int backs[2] = {};
  engine::Canvas* windows[2] = {&screens, &popup};
  // Both windows are asked in the same frame, as two independent back handlers would be, so a key
  // press counted twice would show up here.
  auto poll = [&] {
    for (int i = 0; i < 2; ++i)
      if (engine::Input::backKeyDown() && Ui().IsTopmost(*windows[i])) ++backs[i];
  };
  input.Add(Now(), engine::InputEvent::KeyDown(engine::KeyCode::Escape));
  Frame();
  poll();
  EXPECT_EQ(0, backs[0]);
  EXPECT_EQ(1, backs[1]);

  popup.gameObject().SetActive(false);
  // The key has to be released first so that the second KeyDown is a new press and not a key still
  // held.
  input.Add(Now(), engine::InputEvent::KeyUp(engine::KeyCode::Escape));
  Frame();
  input.Add(Now(), engine::InputEvent::KeyDown(engine::KeyCode::Escape));
  Frame();
  poll();
  EXPECT_EQ(1, backs[0]);
  EXPECT_EQ(1, backs[1]);
}

}  // namespace
