/*
 * Runs UI tweens by stepping frames of known length and comparing the rectangle, image and group
 * values with the expected points on the way and at the end. The fixture supplies one object with
 * a rectangle, which each test animates.
 */
#include <gtest/gtest.h>

#include "engine/anim/ease.h"
#include "engine/anim/tween_sequence.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::UiTweens;
using engine::Vector2;

class UiTweensTest : public test::EngineTest {
 protected:
  engine::GameObject* object = engine::GameObject::Create("Panel");
  // Uses object, so it must stay declared after it.
  engine::RectTransform* rect = object->AddComponent<engine::RectTransform>();
};

TEST_F(UiTweensTest, RectValuesColourAndAlphaReachTheirEnds) {
  auto* image = object->AddComponent<engine::Image>();
  auto* group = object->AddComponent<engine::CanvasGroup>();
  image->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  // All four are linear over 0.5 s, so the 0.25 s frame lands halfway: x goes 0 to 100 and reads
  // 50, the width goes 100 to 300 and reads 200, and the group's alpha goes 1 to 0.5 and reads
  // 0.75.
  UiTweens::AnchorPos(*rect, {100.0f, -50.0f}, 0.5f).SetEase(Ease::Linear);
  UiTweens::SizeDelta(*rect, {300.0f, 100.0f}, 0.5f).SetEase(Ease::Linear);
  UiTweens::Alpha(*image, 0.0f, 0.5f).SetEase(Ease::Linear);
  UiTweens::Alpha(*group, 0.5f, 0.5f).SetEase(Ease::Linear);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(50.0f, rect->anchoredPosition().x);
  EXPECT_FLOAT_EQ(200.0f, rect->sizeDelta().x);
  EXPECT_FLOAT_EQ(0.5f, image->color().a);
  EXPECT_FLOAT_EQ(1.0f, image->color().r) << "alpha only";
  EXPECT_FLOAT_EQ(0.75f, group->alpha());
  Frame(0.25f);
  EXPECT_EQ((Vector2{100.0f, -50.0f}), rect->anchoredPosition());
  EXPECT_FLOAT_EQ(0.5f, group->alpha());

  UiTweens::ColorTo(*image, engine::Color::white, 0.2f);
  Frame(0.2f);
  EXPECT_EQ(engine::Color::white, image->color());
}

// The finish punch of the flying coins: twice as big in 0.05 s, back in 0.2 s, replayed only
// when it is not playing.
TEST_F(UiTweensTest, SizePunchSequenceRestartsFromItsFirstSize) {
  rect->SetSizeDelta({80.0f, 80.0f});
  engine::Sequence punch = engine::Sequence::Create();
  // Without auto-kill the finished sequence stays usable, which Restart below depends on.
  punch.Append(UiTweens::SizeDelta(*rect, {176.0f, 176.0f}, 0.05f))
      .Append(UiTweens::SizeDelta(*rect, {80.0f, 80.0f}, 0.2f))
      .SetAutoKill(false);
  Frame(0.05f);
  EXPECT_FLOAT_EQ(176.0f, rect->sizeDelta().x);
  // Four steps of 0.05 s cover the 0.2 s way back.
  Frames(4, 0.05f);
  EXPECT_FLOAT_EQ(80.0f, rect->sizeDelta().x);
  EXPECT_FALSE(punch.IsPlaying());
  punch.Restart();
  Frame(0.05f);
  EXPECT_FLOAT_EQ(176.0f, rect->sizeDelta().x);
  Frames(4, 0.05f);
  EXPECT_FLOAT_EQ(80.0f, rect->sizeDelta().x);

  UiTweens::PunchSize(*rect, {20.0f, 0.0f}, 0.5f);
  // One second in all, twice the punch's length, so it has surely ended and the width must be back
  // at 80.
  Frames(20, 0.05f);
  EXPECT_FLOAT_EQ(80.0f, rect->sizeDelta().x);
}

TEST_F(UiTweensTest, DestroyedRectStopsItsTween) {
  engine::Tween t = UiTweens::AnchorPos(*rect, {10.0f, 0.0f}, 1.0f);
  Frame(0.1f);
  // The tween is a tenth of the way through and still holds its target; the next frame must end it
  // without writing to the rectangle or logging an error.
  engine::Destroy(rect);
  Frame(0.1f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(0, log.Count(engine::LogLevel::Error));
}

}  // namespace
