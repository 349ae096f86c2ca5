#pragma once
// Decoded sound data: interleaved float samples in [-1, 1], immutable once made, so the mixing
// thread can read it without locks while the game holds it through a shared pointer.
// Clips are reference-counted resources of the store: Load<AudioClip>("Sounds/UI/button_click").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceStore;

class AudioClip {
 public:
  // `samples` holds frames × channels values; channels is 1 or 2.
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Length in sample frames.
  int samples() const { return frames_; }
  // Length in seconds.
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
  const float* data() const { return samples_.data(); }

  // The store's loader: "<path>.wav", else "<path>.ogg"; the clip is named by the path's last part.
  // Null for a missing file; a file that does not decode is also logged (a warning with the reason).
  static std::shared_ptr<const AudioClip> LoadResource(ResourceStore& store, const std::string& path);
  // Clip paths directly in `folder`, both formats, sorted.
  static std::vector<std::string> ListResources(const ResourceStore& store, std::string_view folder);

 private:
  std::string name_;
  int frequency_;
  int channels_;
  int frames_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
