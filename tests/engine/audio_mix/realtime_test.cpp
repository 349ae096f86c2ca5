// The parts that run on the audio thread: the queue between the threads, and mixing that
// allocates nothing once sounds are playing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "engine/audio/spsc_queue.h"
#include "tests/engine/audio_mix/audio_fixture.h"

namespace {
// Counting is off except around the measured steps, so setup and other tests don't add to the
// total.
std::atomic<bool> countAllocations{false};
std::atomic<int> allocations{0};
}  // namespace

// Replaces the global allocator for the whole test program, so allocations made inside the engine
// are counted too. A size of 0 asks for one byte because malloc(0) may return null, which would
// wrongly throw here.
void* operator new(size_t size) {
  if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Memory comes from malloc above, so both forms must give it back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

TEST(SpscQueue, HandsItemsAcrossThreadsInOrder) {
  // Static, so the producer's lambda can use it without a capture.
  static engine::SpscQueue<int, 64> queue;
  constexpr int kCount = 200000;
  std::thread producer([] {
    for (int i = 0; i < kCount;)
      if (queue.TryPush(int(i))) ++i;
  });
  int expected = 0;
  while (expected < kCount) {
    int value;
    if (queue.TryPop(value)) {
      ASSERT_EQ(value, expected);
      ++expected;
    }
  }
  producer.join();
  int value;
  EXPECT_FALSE(queue.TryPop(value));
}

TEST(SpscQueue, AFullQueueRefusesAndKeepsTheItem) {
  engine::SpscQueue<std::shared_ptr<int>, 2> queue;
  EXPECT_TRUE(queue.TryPush(std::make_shared<int>(1)));
  EXPECT_TRUE(queue.TryPush(std::make_shared<int>(2)));
  auto third = std::make_shared<int>(3);
  // A refused push must leave its argument unmoved, or the caller couldn't try again with it.
  EXPECT_FALSE(queue.TryPush(std::move(third)));
  ASSERT_NE(third, nullptr);
  std::shared_ptr<int> out;
  ASSERT_TRUE(queue.TryPop(out));
  EXPECT_EQ(*out, 1);
}

using test::AudioTest;

TEST_F(AudioTest, MixingPlayingSoundsAllocatesNothing) {
  audio.StopCapture();
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 40; ++i) {
    engine::AudioSource& source = NewSource(Constant(0.01f, 0.5f));
    source.SetLoop(true);
    source.SetPitch(0.5f + 0.03f * i);
    source.Play();
    sources.push_back(&source);
  }
  // Lets the voices start, and whatever they allocate on starting happen, before counting begins.
  Frames(3, kFrame);
  countAllocations = true;
  auto probe = std::make_unique<int>(1);  // the counter itself works
  // The exchange also resets the count to 0, so the probe isn't charged to the mixing below.
  ASSERT_EQ(allocations.exchange(0), 1);
  for (int i = 0; i < 30; ++i) {
    for (auto* source : sources) source->SetVolume(0.5f + 0.01f * i);  // every channel changes
    audio.Step(kFrame);
  }
  countAllocations = false;
  EXPECT_EQ(allocations.load(), 0);
  // Shows that all 40 were really being mixed while nothing was allocated.
  EXPECT_EQ(audio.activeVoices(), 40);
}

}  // namespace
