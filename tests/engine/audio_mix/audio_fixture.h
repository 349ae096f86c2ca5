/*
 * Lets tests measure sound as numbers: sources play into a capture buffer that grows as engine
 * frames run, and the helpers read it back. The audio system is built on the base fixture's engine
 * and is destroyed before it.
 */
#pragma once
// An engine with the offline audio system capturing what it mixes.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace test {

class AudioTest : public EngineTest {
 protected:
  static constexpr float kFrame = 0.02f;  // 960 output frames
  engine::AudioSystem audio{engine, engine::AudioOutput::Offline};

  void SetUp() override { audio.StartCapture(engine::AudioSystem::kSampleRate * 20); }

  static engine::AudioClipPtr Constant(float value, float seconds, int rate = engine::AudioSystem::kSampleRate) {
    return std::make_shared<const engine::AudioClip>("constant", rate, 1,
                                                     std::vector<float>(size_t(seconds * rate), value));
  }
  engine::AudioSource& NewSource(engine::AudioClipPtr clip) {
    auto* source = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
    source->SetClip(std::move(clip));
    return *source;
  }
  // Samples are interleaved left and right, hence the factor of two. The index is not checked, so
  // frames have to run first.
  float Left(size_t frame) const { return audio.captured()[2 * frame]; }
  size_t CapturedFrames() const { return audio.captured().size() / 2; }
  // Counts non-silent frames, which gives a sound's length when the clip is constant.
  size_t SoundingFrames() const {
    size_t count = 0;
    for (size_t i = 0; i < CapturedFrames(); ++i) count += std::fabs(Left(i)) > 1e-6f;
    return count;
  }
};

}  // namespace test
