#pragma once
// Encoded sound files to and from float samples: WAV (PCM 8/16/24/32 bit, 32-bit float) and Ogg
// Vorbis (decode only). Decoders never throw: a bad file returns false with the reason.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedAudio {
  int frequency = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved
};

bool DecodeWav(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
bool DecodeOgg(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
// Picks the decoder by the file's magic bytes ("RIFF" or "OggS").
bool DecodeAudio(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);

// 16-bit PCM WAV; samples are clamped to [-1, 1] and rounded.
std::vector<uint8_t> EncodeWav16(const DecodedAudio& audio);

}  // namespace engine
