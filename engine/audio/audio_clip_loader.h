#pragma once
// Reading one clip file. Game code loads clips through the resource store (AudioClip::LoadResource).
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Null with the reason in `error` for a missing or unreadable file. The clip is named `name`.
AudioClipPtr LoadAudioClipFile(const std::string& filePath, std::string name, std::string& error);

}  // namespace engine
