/*
 * Loads the sound settings once, loads the mixer they refer to, and resolves the group and
 * snapshot names in the settings against that mixer. Instance drives the whole path: it takes the
 * asset from the resource store or falls back to an empty one, registers the reset, then passes
 * the mixer to ResolveIn. Failures are logged, not thrown from here, and Instance still returns a
 * usable reference to a settings object.
 */
#include "framework/sound/sound_params_asset.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"

namespace framework {
namespace {

SoundParamsAsset* s_Instance = nullptr;
std::unique_ptr<SoundParamsAsset> s_Empty;  // stands in when the asset cannot be read

std::unique_ptr<engine::AudioMixer> LoadMixer(engine::ResourceStore& store) {
  const std::optional<std::string> text = store.LoadText(SoundParamsAsset::kMixerResourcePath);
  std::string error = "not found";
  std::unique_ptr<engine::AudioMixer> mixer;
  if (text) {
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw.
    const auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded())
      error = "not JSON";
    else
      mixer = engine::AudioMixer::FromJson(json, error);
  }
  if (!mixer)
    engine::Log::Error(engine::Format("Mixer {0} could not be loaded: {1}", SoundParamsAsset::kMixerResourcePath, error));
  return mixer;
}

void Resolve(const engine::AudioMixer& mixer, AudioMixerGroupReference& reference) {
  // An empty name means that no group was chosen, so it is not worth a warning.
  if (reference.name.empty()) return;
  reference.group = mixer.FindGroup(reference.name);
  if (!reference.group) engine::Log::Warning(engine::Format("Sound settings name no mixer group \"{0}\"", reference.name));
}

void Resolve(const engine::AudioMixer& mixer, AudioMixerSnapshotReference& reference) {
  if (reference.name.empty()) return;
  reference.snapshot = mixer.FindSnapshot(reference.name);
  if (reference.snapshot == nullptr)
    engine::Log::Warning(engine::Format("Sound settings name no mixer snapshot \"{0}\"", reference.name));
}

}  // namespace

SoundParamsAsset& SoundParamsAsset::Instance() {
  if (s_Instance != nullptr) return *s_Instance;
  engine::ResourceStore& store = engine::ResourceStore::Current();
  s_Instance = store.LoadData<SoundParamsAsset>(kResourcePath);
  if (s_Instance == nullptr) {
    engine::Log::Error(engine::Format("Sound settings {0} could not be loaded", kResourcePath));
    s_Empty = std::make_unique<SoundParamsAsset>();
    s_Instance = s_Empty.get();
  }
  // Both pointers are cleared together because s_Instance may point at the object s_Empty owns;
  // the next Instance call then loads afresh.
  StaticInstances::OnCreated([] {
    s_Instance = nullptr;
    s_Empty.reset();
  });
  // Skipped when the asset already carries a mixer, as ResolveIn has then been through its names.
  if (!s_Instance->mixer_) s_Instance->ResolveIn(LoadMixer(store));
  return *s_Instance;
}

void SoundParamsAsset::ResolveIn(std::unique_ptr<engine::AudioMixer> mixer) {
  mixer_ = std::move(mixer);
  // Without a mixer the references stay as they were loaded.
  if (!mixer_) return;
  for (AudioMixerSnapshotReference* snapshot : {&defaultSnapshot, &menuSnapshot, &inGameSnapshot}) Resolve(*mixer_, *snapshot);
  Resolve(*mixer_, defaultAudioMixerGroupForSounds);
  for (AudioMixerToSoundsMap& map : audioMixersData) Resolve(*mixer_, map.audioMixer);
}

}  // namespace framework
