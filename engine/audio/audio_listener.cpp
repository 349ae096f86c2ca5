/*
 * Holds one volume shared by the whole process, starting at full.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

namespace engine {
namespace {
float listenerVolume = 1.0f;
}

float AudioListener::volume() { return listenerVolume; }
void AudioListener::SetVolume(float volume) { listenerVolume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
