/*
 * Checks the sound decoders on bytes built in memory, then audio clips loaded as resources from a
 * temporary asset folder. The WAV helper writes a minimal file with chosen header values, so each
 * case can bend a single one of them. Decoders report failure by returning false with an error
 * text, while the resource store answers with a null clip and, depending on the cause, a log line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_codec.h"
#include "engine/core/log.h"
#include "tests/engine/resources/asset_folder.h"

namespace {

// A WAV file with a 16-byte fmt chunk and the given raw data bytes.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, std::vector<uint8_t> data,
                         bool withData = true) {
  // The RIFF size at offset 4 stays zero, so these tests also require a decoder that does not
  // depend on it.
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0};
  // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order is.
  auto u16 = [&](uint16_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  auto u32 = [&](uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); };
  u16(format);
  u16(channels);
  u32(rate);
  // Bytes per second, followed by bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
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
  // The tolerance is one 16-bit step. Both full-scale values are in the data, so an overflow at
  // either end would show.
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
  // 8-bit samples are unsigned around 128: (192 - 128) / 128 = 0.5. The wider ones are signed, low
  // byte first: 0x4000 / 32768 = 0.5, and 0xC00000 in 24 bits is negative, which tests sign
  // extension. Format 3 is IEEE float.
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
  // Goes through DecodeAudio, the entry point that takes either format, so even data too short to
  // identify must produce a reason.
  for (size_t i = 0; i < broken.size(); ++i) {
    engine::DecodedAudio out;
    std::string error;
    EXPECT_FALSE(engine::DecodeAudio(broken[i], out, error)) << i;
    EXPECT_FALSE(error.empty()) << i;
  }
}

TEST(WavCodec, TruncatedDataKeepsTheWholeFramesThere) {
  // Six bytes are one and a half stereo frames of 4 bytes each; the odd sample at the end is
  // dropped, leaving two.
  auto bytes = Wav(1, 2, 8000, 16, {0, 0x40, 0, 0xC0, 0, 0x40});
  // Offset 40 is the low byte of the data size: 12 bytes of RIFF header, 8 + 16 of fmt chunk and 4
  // of the data tag come before it.
  bytes[40] = 100;  // the data chunk claims more than the file holds
  engine::DecodedAudio out;
  std::string error;
  ASSERT_TRUE(engine::DecodeWav(bytes, out, error));
  EXPECT_EQ(out.samples.size(), 2u);
}

TEST(OggCodec, GarbageBehindTheMagicIsRefused) {
  // Starts like an Ogg page, but its 24 bytes are fewer than the 27 of a page header.
  std::vector<uint8_t> bytes = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  engine::DecodedAudio out;
  std::string error;
  EXPECT_FALSE(engine::DecodeAudio(bytes, out, error));
  EXPECT_FALSE(error.empty());
}

// Clips as resources of the store, over a throw-away asset folder.
class ClipResource : public testing::Test {
 protected:
  void SetUp() override {
    // 1600 samples at 16000 Hz make the 0.1 s that the length check expects.
    auto bytes = engine::EncodeWav16({16000, 1, std::vector<float>(1600, 0.25f)});
    assets.Write("Sounds/UI/click.wav", std::string(bytes.begin(), bytes.end()));
    assets.Write("Sounds/UI/broken.wav", "not a wave");
    assets.Write("Sounds/UI/theme.ogg", "not a vorbis stream either", "generated");
  }
  test::AssetFolder assets;
  engine::LogCapture log;
};

TEST_F(ClipResource, LoadsByPathWithoutExtensionNamesTheClipAndSharesIt) {
  engine::AudioClipPtr clip = assets.store->Load<engine::AudioClip>("Sounds/UI/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "click");
  EXPECT_EQ(clip->frequency(), 16000);
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
  assets.store->UnloadUnusedAssets();  // held here: kept
  // Same pointer, not just an equal clip: the second load must hand out the cached object.
  EXPECT_EQ(assets.store->Load<engine::AudioClip>("Sounds/UI/click"), clip);
  // A weak pointer watches the clip without owning it, so after the reset nothing in the test
  // keeps it alive.
  std::weak_ptr<const engine::AudioClip> watch = clip;
  clip.reset();
  assets.store->UnloadUnusedAssets();  // only the store held it: freed
  EXPECT_TRUE(watch.expired());
}

TEST_F(ClipResource, ListsBothFormatsOfAFolder) {
  // Listing does not decode, so the two broken files appear as well. Names come without extension
  // and in sorted order.
  EXPECT_EQ(engine::AudioClip::ListResources(*assets.store, "Sounds/UI/"),
            (std::vector<std::string>{"Sounds/UI/broken", "Sounds/UI/click", "Sounds/UI/theme"}));
  EXPECT_EQ(assets.store->LoadAll<engine::AudioClip>("Sounds/UI/").size(), 1u);  // the others do not decode
}

TEST_F(ClipResource, MissingBrokenAndUnsafePathsGiveNoClip) {
  struct Case {
    const char* path;
    engine::LogLevel logged;
  };
  // The level tells the two kinds of failure apart: a file that is found but does not decode gives
  // a warning, while a path in a refused form, such as one with parent steps, backslashes, doubled
  // slashes or a drive letter, gives an error.
  for (Case c : {Case{"Sounds/UI/broken", engine::LogLevel::Warning}, {"Sounds/UI/theme", engine::LogLevel::Warning},
                 {"../Sounds/UI/click", engine::LogLevel::Error}, {"/etc/passwd", engine::LogLevel::Error},
                 {"Sounds\\UI\\click", engine::LogLevel::Error}, {"", engine::LogLevel::Error},
                 {"Sounds//UI/click", engine::LogLevel::Error}, {"Sounds/./UI/click", engine::LogLevel::Error},
                 {"C:/x", engine::LogLevel::Error}}) {
    // Cleared on each pass so that the count of exactly one line belongs to this path alone.
    log.Clear();
    EXPECT_EQ(assets.store->Load<engine::AudioClip>(c.path), nullptr) << c.path;
    EXPECT_EQ(log.Count(c.logged), 1) << c.path;
  }
  log.Clear();
  EXPECT_EQ(assets.store->Load<engine::AudioClip>("Sounds/UI/none"), nullptr);  // missing: the caller logs
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
