#include "game/race/cars/car_effect_handlers.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using CarEffectHandlersTest = test::EngineTest;

// The effect runs `duration` seconds of game time; playing it again restarts the wait, and a
// disabled handler drops it.
TEST_F(CarEffectHandlersTest, AnEffectRunsItsDurationRestartsWhenPlayedAgainAndStopsWhenDisabled) {
  engine::GameObject* object = engine::GameObject::Create("Effects");
  auto* handler = object->AddComponent<game::CarObstacleCollisionHandler>();
  handler->duration = 0.5f;
  Frame();
  handler->PlayEffect();
  EXPECT_TRUE(handler->IsEffectPlaying());
  Frames(18);  // 0.3 s
  handler->PlayEffect();
  Frames(24);  // 0.4 s since the restart: 0.7 s since the first play
  EXPECT_TRUE(handler->IsEffectPlaying());
  Frames(8);
  EXPECT_FALSE(handler->IsEffectPlaying());

  handler->PlayEffect();
  handler->SetEnabled(false);
  EXPECT_FALSE(handler->IsEffectPlaying());
  handler->SetEnabled(true);
  Frames(60);
  EXPECT_FALSE(handler->IsEffectPlaying());
}

}  // namespace
