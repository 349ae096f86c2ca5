// Writes every game clip as "<root>/Sounds/<path>.wav", plus "Sounds/MainMixer.json" and
// "Sounds/SoundParams.json". Usage: soundgen <generated-assets root>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/audio_codec.h"
#include "engine/core/random.h"
#include "tools/soundgen/catalogue.h"
#include "tools/soundgen/sound_params.h"

namespace {

// Parent folders are made first because an output stream creates the file but not its directories.
// A failed open or write leaves the stream in a failed state, which the return value turns into
// false.
bool WriteFile(const std::filesystem::path& path, const void* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

// The ordered JSON type keeps keys in insertion order, and dump without an indent writes it all on
// one line.
bool WriteJson(const std::filesystem::path& path, const nlohmann::ordered_json& json) {
  std::string text = json.dump();
  return WriteFile(path, text.data(), text.size());
}

}  // namespace

// Exit code 2 means wrong usage and 1 a file that could not be written. The first failure stops
// the run, leaving the files already written in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen <generated-assets root>\n");
    return 2;
  }
  const std::filesystem::path sounds = std::filesystem::path(argv[1]) / "Sounds";
  for (const soundgen::ClipSpec& clip : soundgen::Catalogue()) {
    // The seed must be set before the maker runs. Seeding per clip keeps one clip's noise
    // independent of how many random numbers the clips ahead of it drew.
    engine::Random::Seed(static_cast<uint32_t>(std::hash<std::string>{}(clip.path)));  // same files every build
    engine::DecodedAudio audio{soundgen::kRate, 1, clip.make()};
    std::vector<uint8_t> bytes = engine::EncodeWav16(audio);
    // The slash inside a clip path becomes a subfolder, so "Car/respawn" lands in
    // Sounds/Car/respawn.wav.
    if (!WriteFile(sounds / (std::string(clip.path) + ".wav"), bytes.data(), bytes.size())) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", clip.path);
      return 1;
    }
  }
  // If the mixer file fails, the second write is not attempted.
  if (!WriteJson(sounds / "MainMixer.json", soundgen::MainMixerJson()) ||
      !WriteJson(sounds / "SoundParams.json", soundgen::SoundParamsJson())) {
    std::fprintf(stderr, "soundgen: cannot write the sound assets\n");
    return 1;
  }
  return 0;
}
