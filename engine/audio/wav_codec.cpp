/*
 * Converts between audio file bytes and float samples. DecodeAudio picks the decoder by the first
 * four bytes: Ogg data goes to DecodeOgg, the rest to DecodeWav, which walks the chunks up to the
 * sample data, checks the format and converts sample by sample. It reports failure by returning
 * false with a text in error, and touches out only once the checks have passed. EncodeWav16 goes
 * the other way and writes 16-bit PCM behind a 44-byte header.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_codec.h"

namespace engine {
namespace {

// The top byte is made unsigned before the shift, so 0x80 and above do not run into an int's sign
// bit.
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// The array size admits only four-character literals; their terminator is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

float ReadSample(const uint8_t* p, int bits, uint16_t format) {
  if (format == kFormatFloat) {
    float value;
    // Copied because p may be unaligned. NaN and infinity become silence, so they can't spread
    // through a mix.
    std::memcpy(&value, p, 4);
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  }
  switch (bits) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
      // The three bytes fill the top of the word so that the shift back down extends the sign: FF
      // FF FF becomes 0xFFFFFF00, then -1.
      int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<int32_t>(ReadU32(p))) / 2147483648.0f;
  }
}

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    size_t size = ReadU32(chunk + 4);
    size_t available = bytes.size() - at - 8;
    // A format chunk that is too short or cut off is skipped, which leaves format at 0.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= available) {
      format = ReadU16(chunk + 8);
      channels = ReadU16(chunk + 10);
      rate = ReadU32(chunk + 12);
      bits = ReadU16(chunk + 22);
      // The extensible form keeps the real format code in the first two bytes of its subformat
      // field, hence at least 26 bytes.
      if (format == kFormatExtensible && size >= 26) format = ReadU16(chunk + 32);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = std::min(size, available);  // a truncated file keeps what it has
      // Stops the walk, so the format chunk has to come before the data.
      break;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 14.
    at += 8 + size + (size & 1);
  }
  if (format == 0) {
    error = "no format chunk";
    return false;
  }
  bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool floats = format == kFormatFloat && bits == 32;
  if (!pcm && !floats) {
    error = "unsupported sample format";
    return false;
  }
  if (channels < 1 || channels > 2 || rate == 0 || rate > 384000) {
    error = "unsupported channel count or rate";
    return false;
  }
  if (data == nullptr) {
    error = "no data chunk";
    return false;
  }
  size_t frameBytes = static_cast<size_t>(bits / 8) * channels;
  // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo give 2 frames.
  size_t frames = dataSize / frameBytes;
  out.frequency = static_cast<int>(rate);
  out.channels = channels;
  out.samples.resize(frames * channels);
  for (size_t i = 0; i < frames * channels; ++i) out.samples[i] = ReadSample(data + i * (bits / 8), bits, format);
  return true;
}

std::vector<uint8_t> EncodeWav16(const DecodedAudio& audio) {
  std::vector<uint8_t> out;
  uint32_t dataSize = static_cast<uint32_t>(audio.samples.size() * 2);
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8-byte tag and size: 44 - 8 = 36.
  PutU32(out, 36 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, static_cast<uint16_t>(audio.channels));
  PutU32(out, static_cast<uint32_t>(audio.frequency));
  PutU32(out, static_cast<uint32_t>(audio.frequency * audio.channels * 2));
  PutU16(out, static_cast<uint16_t>(audio.channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataSize);
  for (float sample : audio.samples) {
    float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 keeps +1.0 within int16; ReadSample divides by 32768, so it comes back as
    // about 0.99997.
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
  }
  return out;
}

bool DecodeAudio(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, out, error);
  return DecodeWav(bytes, out, error);
}

}  // namespace engine
