#pragma once
// The mixer asset ("Sounds/MainMixer") and the sound settings asset ("Sounds/SoundParams") that
// go with the generated clips. Group and snapshot fields name groups and snapshots of MainMixer.
#include <nlohmann/json.hpp>

namespace soundgen {

nlohmann::ordered_json MainMixerJson();
nlohmann::ordered_json SoundParamsJson();

}  // namespace soundgen
