#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_codec.h"
#include "engine/core/log.h"

namespace {

// A WAV file with a 16-byte fmt chunk and the given raw data bytes.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, std::vector<uint8_t> data,
                         bool withData = true) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0};
  auto u16 = [&](uint16_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  auto u32 = [&](uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); };
  u16(format);
  u16(channels);
  u32(rate);
  u32(rate * channels * bits / 8);
  u16(uint16_t(channels * bits / 8));
  u16(bits);
  if (withData) {
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

TEST(WavCodec, SixteenBitRoundTripKeepsSamplesChannelsAndRate) {
  engine::DecodedAudio audio{22050, 2, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f}};
  engine::DecodedAudio back;
  std::string error;
  ASSERT_TRUE(engine::DecodeWav(engine::EncodeWav16(audio), back, error)) << error;
  EXPECT_EQ(back.frequency, 22050);
  EXPECT_EQ(back.channels, 2);
  ASSERT_EQ(back.samples.size(), audio.samples.size());
  for (size_t i = 0; i < audio.samples.size(); ++i) EXPECT_NEAR(back.samples[i], audio.samples[i], 1.0 / 32767);
}

TEST(WavCodec, DecodesEveryPcmDepthAndFloat) {
  struct Case {
    uint16_t format, bits;
    std::vector<uint8_t> data;
    float expected;
  };
  float half = 0.5f;
  std::vector<uint8_t> floatBytes(4);
  std::memcpy(floatBytes.data(), &half, 4);
  for (const Case& c : std::vector<Case>{{1, 8, {192}, 0.5f},
                                         {1, 16, {0x00, 0x40}, 0.5f},
                                         {1, 24, {0x00, 0x00, 0xC0}, -0.5f},
                                         {1, 32, {0x00, 0x00, 0x00, 0x40}, 0.5f},
                                         {3, 32, floatBytes, 0.5f}}) {
    engine::DecodedAudio out;
    std::string error;
    ASSERT_TRUE(engine::DecodeWav(Wav(c.format, 1, 8000, c.bits, c.data), out, error)) << c.bits << " " << error;
    ASSERT_EQ(out.samples.size(), 1u);
    EXPECT_NEAR(out.samples[0], c.expected, 1e-6) << c.bits;
  }
}

TEST(WavCodec, RefusesBrokenFilesWithAReason) {
  std::vector<std::vector<uint8_t>> broken = {
      {},
      {'R', 'I', 'F', 'F'},
      Wav(2, 1, 8000, 4, {1, 2}),           // ADPCM
      Wav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}),  // three channels
      Wav(1, 1, 0, 16, {0, 0}),             // no rate
      Wav(1, 1, 8000, 12, {0, 0}),          // odd depth
      Wav(1, 1, 8000, 16, {}, false),       // no data chunk
  };
  for (size_t i = 0; i < broken.size(); ++i) {
    engine::DecodedAudio out;
    std::string error;
    EXPECT_FALSE(engine::DecodeAudio(broken[i], out, error)) << i;
    EXPECT_FALSE(error.empty()) << i;
  }
}

TEST(WavCodec, TruncatedDataKeepsTheWholeFramesThere) {
  auto bytes = Wav(1, 2, 8000, 16, {0, 0x40, 0, 0xC0, 0, 0x40});
  bytes[40] = 100;  // the data chunk claims more than the file holds
  engine::DecodedAudio out;
  std::string error;
  ASSERT_TRUE(engine::DecodeWav(bytes, out, error));
  EXPECT_EQ(out.samples.size(), 2u);
}

TEST(OggCodec, GarbageBehindTheMagicIsRefused) {
  std::vector<uint8_t> bytes = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  engine::DecodedAudio out;
  std::string error;
  EXPECT_FALSE(engine::DecodeAudio(bytes, out, error));
  EXPECT_FALSE(error.empty());
}

class ClipResource : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("audio_mix_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Sounds/UI");
    auto bytes = engine::EncodeWav16({16000, 1, std::vector<float>(1600, 0.25f)});
    std::ofstream(root_ / "Sounds/UI/click.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    std::ofstream(root_ / "Sounds/UI/broken.wav") << "not a wave";
    const char* old = std::getenv("RACE_ASSETS");
    saved_ = old != nullptr ? old : "";
    setenv("RACE_ASSETS", root_.c_str(), 1);
  }
  void TearDown() override {
    setenv("RACE_ASSETS", saved_.c_str(), 1);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
  std::string saved_;
  engine::LogCapture log;
};

TEST_F(ClipResource, LoadsByPathWithoutExtensionAndNamesTheClip) {
  engine::AudioClipPtr clip = engine::LoadAudioClipResource("Sounds/UI/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "click");
  EXPECT_EQ(clip->frequency(), 16000);
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
}

TEST_F(ClipResource, MissingBrokenAndUnsafePathsGiveNoClipAndAWarning) {
  for (const char* path : {"Sounds/UI/none", "Sounds/UI/broken", "../Sounds/UI/click", "/etc/passwd", "Sounds\\UI\\click",
                           "", "Sounds//UI/click", "Sounds/./UI/click", "C:/x"}) {
    log.Clear();
    EXPECT_EQ(engine::LoadAudioClipResource(path), nullptr) << path;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << path;
  }
}

}  // namespace
