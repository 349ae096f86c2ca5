// Screen shape of the run and the field of view scaled to it.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/data/parameters/constants.h"
#include "tests/game/data/parameters/parameters_fixture.h"

namespace {

using game::Constants;

class ScreenConstantsTest : public test::ParametersTest {
 protected:
  void SetScreen(int width, int height) {
    // The size event is queued for the present unscaled time, and Frame() then lets the input
    // system take it up. Without that frame the new size would still be waiting when the test asks
    // for a ratio.
    source.Add(engine::Time::unscaledTime(), engine::InputEvent::ScreenSize(width, height));
    Frame();
  }
  // Declared before the input system, which is built on a reference to it, and so also destroyed
  // after it.
  engine::ScriptedInputSource source;
  engine::InputSystem input{source};
};

// The first question fixes the shape at 2340 / 1080 = 2.1667, and the change to 1920 does not move
// it. The aspect is first asked after that change yet still gives 1080 / 2340, so both ratios are
// taken together.
TEST_F(ScreenConstantsTest, RatiosAreTakenAtFirstUseAndKeptForTheRun) {
  SetScreen(1080, 2340);
  EXPECT_NEAR(Constants::ActualScreenHeightToWidthFactor(), 2.1667f, 1e-4f);
  SetScreen(1080, 1920);
  EXPECT_NEAR(Constants::ActualScreenHeightToWidthFactor(), 2.1667f, 1e-4f);
  EXPECT_NEAR(Constants::ActualScreenAspect(), 1080.0f / 2340.0f, 1e-6f);
}

TEST_F(ScreenConstantsTest, CacheConstantsTakesTheScreenShapeForTheRun) {
  SetScreen(1080, 2340);
  Constants::CacheConstants();
  // No ratio has been read so far; CacheConstants() alone must have fixed the shape.
  SetScreen(1080, 1920);
  EXPECT_NEAR(Constants::ActualScreenHeightToWidthFactor(), 2.1667f, 1e-4f);
}

TEST_F(ScreenConstantsTest, StartAndBossFovWidenOnTallerScreens) {
  SetScreen(1080, 2340);
  game::CameraParameters::Data data;
  data.m_StartScreenFov = 60.0f;
  data.m_BossScreenFov = 50.0f;
  // The stored angle is scaled by the screen's height-to-width ratio over that of 16:9: 60 *
  // 2.1667 / 1.7778 is about 73.1.
  EXPECT_NEAR(data.StartScreenFov(), 73.1f, 0.05f);
  EXPECT_NEAR(data.BossScreenFov(), 50.0f * 2.1666667f / 1.7777778f, 1e-3f);
}

TEST_F(ScreenConstantsTest, ASixteenByNineScreenKeepsTheStoredFov) {
  SetScreen(1080, 1920);
  game::CameraParameters::Data data;
  data.m_StartScreenFov = 60.0f;
  EXPECT_NEAR(data.StartScreenFov(), 60.0f, 1e-3f);
}

TEST_F(ScreenConstantsTest, CacheConstantsStoresTheFixedStep) {
  engine::Time::SetFixedDeltaTime(0.0166f);
  Constants::CacheConstants();
  engine::Time::SetFixedDeltaTime(0.02f);
  EXPECT_FLOAT_EQ(Constants::DefaultFixedDeltaTime(), 0.0166f);
  EXPECT_EQ(Constants::PitstopSceneLayer(), engine::LayerMask::NameToLayer("PitstopRender"));
  // Without this the comparison above would also pass if both sides were -1.
  EXPECT_NE(Constants::PitstopSceneLayer(), -1);
}

}  // namespace
