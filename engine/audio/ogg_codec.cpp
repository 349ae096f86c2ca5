/*
 * Decodes a whole Ogg Vorbis file in memory into interleaved float samples, accepting mono or
 * stereo only. The output is filled only after all checks pass.
 */
#include <climits>
#include <cstdlib>

#include "engine/audio/audio_codec.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>  // the implementation comes from libstb

namespace engine {

bool DecodeOgg(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
  // The decoder takes its length as an int.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "file too large";
    return false;
  }
  int channels = 0, rate = 0;
  short* decoded = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
  if (frames < 0 || decoded == nullptr) {
    error = "not a readable Ogg Vorbis stream";
    return false;
  }
  if (channels < 1 || channels > 2 || rate <= 0) {
    // The decoder's buffer belongs to the caller, so this exit must free it too.
    std::free(decoded);
    error = "unsupported channel count or rate";
    return false;
  }
  out.frequency = rate;
  out.channels = channels;
  out.samples.resize(static_cast<size_t>(frames) * channels);
  // Scales 16-bit samples to -1 up to just under 1: -16384 becomes -0.5.
  for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
  std::free(decoded);
  return true;
}

}  // namespace engine
