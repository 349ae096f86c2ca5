// Racing frames as the game runs them, with every effect on: the first level of the cycle with its
// opponents, the offline sound mix, the render pipeline drawing each frame into the null backend
// with the motion blur and the radial blur on, and the player steering from lane to lane. Drawing
// a frame allocates nothing, and the sounds of the race (gear shifts, crashes) start from the pool
// made while the level loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_pipeline.h"
#include "engine/resources/resource_store.h"
#include "engine/storage/key_value_store.h"
#include "framework/sound/sound_manager.h"
#include "game/flow/camera/camera_blur.h"
#include "game/flow/flow_session.h"
#include "game/flow/level/race_phase.h"
#include "game/flow/render/radial_blur_2.h"
#include "tests/apps/game/flow_race_start.h"
#include "tests/framework/framework_test.h"
#include "tests/support/allocations/allocation_counter.h"

namespace {

constexpr float kFrame = 1.0f / 90.0f;
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr float kFingerY = kScreenHeight * 0.4f;
// Scratch lists grow in the race's first seconds; from then on a frame allocates nothing.
constexpr float kWarmUpSeconds = 2.0f;
constexpr float kCountedSeconds = 8.0f;

class RaceFrameAllocationTest : public test::FrameworkTest {
 protected:
  RaceFrameAllocationTest() {
    engine::Random::Seed(1);
    audio = std::make_unique<engine::AudioSystem>(engine, engine::AudioOutput::Offline);
    inputSystem = std::make_unique<engine::InputSystem>(input);
    pipeline = std::make_unique<engine::RenderPipeline>(backend);
    engine.AddHook(engine::FramePhase::Render, [this] {
      const int64_t before = test::AllocationCount();
      pipeline->Render();
      drawAllocations += test::AllocationCount() - before;
    });
    input.Add(0.0, engine::InputEvent::ScreenSize(kScreenWidth, kScreenHeight));
    input.Add(0.0, engine::InputEvent::FingerDown(1, {kScreenWidth * 0.5f, kFingerY}));
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    session = std::make_unique<game::FlowSession>(0);
    racing = test::RunUntilRacing(engine, kFrame, input, kScreenWidth * 0.5f, kFingerY);
  }

  void TearDown() override {
    session.reset();
    FrameworkTest::TearDown();
    engine::KeyValueStore::SetShared(nullptr);
  }

  // Drags the finger a lane to one side and back to the middle over `seconds`.
  void SteerFor(float seconds, float side) {
    const int frames = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < frames; ++i) {
      const float share = static_cast<float>(i < frames / 2 ? i : frames - i) / static_cast<float>(frames / 2);
      input.Add(engine::Time::unscaledTime(),
                engine::InputEvent::FingerMove(1, {kScreenWidth * (0.5f + side * 0.2f * share), kFingerY}));
      Frame(kFrame);
    }
  }

  engine::ResourceStore store;
  engine::ScriptedInputSource input;
  std::unique_ptr<engine::InputSystem> inputSystem;
  std::unique_ptr<engine::AudioSystem> audio;
  engine::NullRenderBackend backend;
  std::unique_ptr<engine::RenderPipeline> pipeline;
  std::unique_ptr<game::FlowSession> session;
  bool racing = false;
  int64_t drawAllocations = 0;
};

TEST_F(RaceFrameAllocationTest, RacingFramesWithEveryEffectOnAllocateNothing) {
  ASSERT_TRUE(racing);
  game::CameraBlur* blur = game::CameraBlur::Current();
  ASSERT_NE(blur, nullptr);
  blur->SetEnabled(true);
  ASSERT_NE(blur->radialBlur, nullptr);
  blur->radialBlur->SetEffectPower(1.0f);
  SteerFor(kWarmUpSeconds, 1.0f);
  ASSERT_GT(pipeline->lastFrameStats().blits, 0) << "the effects draw";

  framework::SoundManager& sounds = *framework::SoundManager::Instance();
  const int pooledSounds = sounds.soundObjectsPool().count();
  int mostPlaying = 0;
  drawAllocations = 0;
  for (int drag = 0; drag * 2.0f < kCountedSeconds; ++drag) {
    SteerFor(2.0f, drag % 2 == 0 ? -1.0f : 1.0f);
    int playing = 0;
    for (const auto& sound : sounds.soundObjectsPool().objectsList()) playing += sound && sound->isPlaying() ? 1 : 0;
    mostPlaying = std::max(mostPlaying, playing);
  }
  ASSERT_EQ(game::RacePhase::Current(), game::ERacePhase::Racing) << "the race ran on through the counted frames";
  EXPECT_EQ(drawAllocations, 0) << "drawing " << kCountedSeconds << " s of racing frames";
  EXPECT_GT(mostPlaying, 0) << "the race's sounds play";
  EXPECT_EQ(sounds.soundObjectsPool().count(), pooledSounds) << "no sound object made mid-race";
}

}  // namespace
