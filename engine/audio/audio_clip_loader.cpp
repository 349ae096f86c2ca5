/*
 * Loads clips in two layers: LoadAudioClipFile reads and decodes one file and reports failure
 * through `error`, while LoadResource finds the file in the store, calls it and logs that error.
 * ListResources only gathers paths and decodes nothing.
 */
#include "engine/audio/audio_clip_loader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_codec.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"

namespace engine {

AudioClipPtr LoadAudioClipFile(const std::string& filePath, std::string name, std::string& error) {
  const std::optional<std::string> bytes = ResourceStore::ReadFile(filePath);
  if (!bytes) {
    error = "cannot open " + filePath;
    return nullptr;
  }
  DecodedAudio decoded;
  if (!DecodeAudio({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, decoded, error)) {
    // Prefixes the decoder's reason with the file, since the decoder sees only bytes.
    error = filePath + ": " + error;
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), decoded.frequency, decoded.channels, std::move(decoded.samples));
}

std::shared_ptr<const AudioClip> AudioClip::LoadResource(ResourceStore& store, const std::string& path) {
  const std::filesystem::path file = store.Locate(path, {".wav", ".ogg"});
  if (file.empty()) return nullptr;
  std::string error;
  // Without a slash, rfind returns npos, and npos + 1 wraps to 0, so the whole path becomes the
  // name.
  AudioClipPtr clip = LoadAudioClipFile(file.string(), path.substr(path.rfind('/') + 1), error);
  if (clip == nullptr) Log::Warning(Format("Audio clip {0} could not be loaded: {1}", path, error));
  return clip;
}

std::vector<std::string> AudioClip::ListResources(const ResourceStore& store, std::string_view folder) {
  std::vector<std::string> paths = store.ListFolder(folder, ".wav");
  for (std::string& path : store.ListFolder(folder, ".ogg")) paths.push_back(std::move(path));
  std::sort(paths.begin(), paths.end());
  // unique drops only neighbouring equals, so the sort must come first; a path listed for both
  // formats is kept once.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

}  // namespace engine
