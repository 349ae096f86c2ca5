#include "engine/audio/audio_clip_loader.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio_codec.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find(':') != std::string_view::npos) return false;
    start = end + 1;
  }
  return true;
}

std::string EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : (fallback != nullptr ? fallback : "");
}

}  // namespace

AudioClipPtr LoadAudioClipFile(const std::string& filePath, std::string name, std::string& error) {
  std::ifstream file(filePath, std::ios::binary);
  if (!file) {
    error = "cannot open " + filePath;
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  DecodedAudio decoded;
  if (!DecodeAudio(bytes, decoded, error)) {
    error = filePath + ": " + error;
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), decoded.frequency, decoded.channels, std::move(decoded.samples));
}

AudioClipPtr LoadAudioClipResource(std::string_view resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) {
    Log::Warning("Audio clip path refused: " + std::string(resourcePath));
    return nullptr;
  }
  std::string name(resourcePath.substr(resourcePath.rfind('/') + 1));
  std::string lastError = "not found";
  for (const std::string& root : {EnvOr("RACE_ASSETS", "assets"), EnvOr("RACE_GENERATED_ASSETS", nullptr)}) {
    if (root.empty()) continue;
    for (const char* extension : {".wav", ".ogg"}) {
      std::string file = root + "/" + std::string(resourcePath) + extension;
      if (!std::ifstream(file)) continue;
      if (AudioClipPtr clip = LoadAudioClipFile(file, name, lastError)) return clip;
    }
  }
  Log::Warning("Audio clip " + std::string(resourcePath) + " could not be loaded: " + lastError);
  return nullptr;
}

}  // namespace engine
