#pragma once

namespace engine {

// Registers the audio components with ComponentRegistry (type names and factories). Call once at
// start-up, before templates are built; calling again changes nothing.
void RegisterAudioComponents();

}  // namespace engine
