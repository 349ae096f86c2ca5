#pragma once
// Mixer groups and snapshots named in a data asset. The JSON holds the name; the object is found
// in the asset's mixer after loading (null when the mixer has no such name).
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/serialize/json_codec.h"

namespace framework {

struct AudioMixerGroupReference {
  std::string name;
  std::shared_ptr<engine::AudioMixerGroup> group;
};

struct AudioMixerSnapshotReference {
  std::string name;
  engine::AudioMixerSnapshot* snapshot = nullptr;
};

}  // namespace framework

namespace engine {

template <class T>
  requires(std::same_as<T, framework::AudioMixerGroupReference> || std::same_as<T, framework::AudioMixerSnapshotReference>)
struct JsonCodec<T> {
  static void Write(Json& out, const T& reference) { out = reference.name; }
  static bool Read(const Json& in, T& reference, JsonReadContext& context) {
    return JsonCodec<std::string>::Read(in, reference.name, context);
  }
};

}  // namespace engine
