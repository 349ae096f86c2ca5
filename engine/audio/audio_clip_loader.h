#pragma once
// Loading clips from disk. The resource form stands in until clips load through the engine's
// resource store: it looks for "<path>.wav" then "<path>.ogg" under the asset root (RACE_ASSETS,
// default "assets") and the generated-asset root (RACE_GENERATED_ASSETS).
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// Null with the reason in `error` for a missing or unreadable file. The clip is named `name`.
AudioClipPtr LoadAudioClipFile(const std::string& filePath, std::string name, std::string& error);

// Null (and a warning in the log) when no root holds a readable clip at that path, or when the
// path is unsafe (empty, absolute, "..", backslash). The clip is named by the path's last part.
AudioClipPtr LoadAudioClipResource(std::string_view resourcePath);

}  // namespace engine
