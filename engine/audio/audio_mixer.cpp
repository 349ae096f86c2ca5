/*
 * Computes one linear gain per mixer group from decibel levels. Update blends the groups from
 * their old levels towards the target snapshot, lays the set parameters over the result, then
 * multiplies gains down the group tree. Calls that change levels or add groups run Update with
 * zero time, so gains are current at once without advancing a fade; UpdateAll moves time forward
 * for the live mixers. groups_, snapshotDb_ and fromDb_ share one index and must grow together.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Non-owning list, kept right by the constructor and destructor. Being a function-local static, it
// exists before the first mixer registers, even one built during static initialization.
std::vector<AudioMixer*>& LiveMixers() {
  static std::vector<AudioMixer*> mixers;
  return mixers;
}

// NaN and both infinities become 0 dB, because clamp alone would let NaN through.
float ClampDb(float db) { return std::isfinite(db) ? std::clamp(db, AudioMixer::kSilentDb, AudioMixer::kMaxDb) : 0.0f; }

}  // namespace

// Every 20 dB is a factor of ten in amplitude: 0 dB gives 1 and -20 dB gives 0.1. At kSilentDb or
// below the gain is exactly 0 rather than a tiny remainder.
float AudioMixer::DbToGain(float db) { return db <= kSilentDb ? 0.0f : std::pow(10.0f, ClampDb(db) / 20.0f); }

// Groups are matched by address, not name. A group the snapshot does not list counts as 0 dB, and
// the first of duplicate entries wins.
float AudioMixerSnapshot::VolumeOf(const AudioMixerGroup& group) const {
  for (const GroupVolume& entry : volumes_)
    if (entry.group == &group) return entry.volumeDb;
  return 0.0f;
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
  if (mixer_ != nullptr) mixer_->TransitionToSnapshot(*this, seconds);
}

AudioMixer::AudioMixer(std::string name, std::string masterGroupName) : name_(std::move(name)) {
  // The master is the first group and the only one without a parent, which ends the gain chain in
  // Update.
  groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(masterGroupName), this, nullptr));
  snapshotDb_.push_back(0.0f);
  fromDb_.push_back(0.0f);
  LiveMixers().push_back(this);
}

AudioMixer::~AudioMixer() {
  std::erase(LiveMixers(), this);
  for (auto& group : groups_) {  // sources may still hold groups: they then pass sound unchanged
    group->mixer_ = nullptr;
    group->parent_ = nullptr;
  }
}

// Returns null if the name is taken. A null parent, or one from another mixer, is replaced by the
// master. The parent already exists here, so appending keeps parents before children, the order
// Update depends on.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
  if (FindGroup(name) != nullptr) return nullptr;
  if (parent == nullptr || parent->mixer_ != this) parent = master().get();
  groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(name), this, parent));
  // Both the current and the starting level take the target's value, so a fade already running
  // does not move the new group.
  snapshotDb_.push_back(target_ != nullptr ? target_->VolumeOf(*groups_.back()) : 0.0f);
  fromDb_.push_back(snapshotDb_.back());
  Update(0.0f);
  return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& group : groups_)
    if (group->name() == name) return group;
  return nullptr;
}

// Fails if the parameter name is taken or the group belongs to another mixer.
bool AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
  if (FindExposed(parameter) != nullptr || group.mixer_ != this) return false;
  exposed_.push_back({std::move(parameter), &group});
  return true;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
  for (const Exposed& entry : exposed_)
    if (entry.name == parameter) return &entry;
  return nullptr;
}

// The value overrides the snapshot level and stays through later transitions until ClearFloat.
bool AudioMixer::SetFloat(std::string_view parameter, float valueDb) {
  auto* entry = const_cast<Exposed*>(FindExposed(parameter));
  if (entry == nullptr) return false;
  entry->set = true;
  entry->valueDb = ClampDb(valueDb);
  Update(0.0f);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& valueDb) const {
  const Exposed* entry = FindExposed(parameter);
  if (entry == nullptr) return false;
  // This is the level in effect after blending and overrides, so it is valid even if SetFloat was
  // never called. Parents' levels are not included.
  valueDb = entry->group->volumeDb_;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  auto* entry = const_cast<Exposed*>(FindExposed(parameter));
  if (entry == nullptr) return false;
  // Only the flag is dropped; Update then falls back to the snapshot level, which it kept blending
  // underneath the override.
  entry->set = false;
  Update(0.0f);
  return true;
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name, std::vector<AudioMixerSnapshot::GroupVolume> volumes) {
  auto snapshot = std::make_unique<AudioMixerSnapshot>();
  snapshot->name_ = std::move(name);
  snapshot->mixer_ = this;
  for (auto& entry : volumes) entry.volumeDb = ClampDb(entry.volumeDb);
  snapshot->volumes_ = std::move(volumes);
  snapshots_.push_back(std::move(snapshot));
  // The first snapshot takes effect immediately, so a mixer with snapshots has a target.
  if (target_ == nullptr) TransitionToSnapshot(*snapshots_.back(), 0.0f);
  return *snapshots_.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
  for (const auto& snapshot : snapshots_)
    if (snapshot->name() == name) return snapshot.get();
  return nullptr;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds) {
  if (snapshot.mixer_ != this) return;
  // Starts from the present blend, so interrupting a fade causes no jump: a move from 0 to -20 dB
  // stopped halfway continues from -10. Overrides are not in snapshotDb_ and so do not leak into
  // the fade.
  fromDb_ = snapshotDb_;  // same size: no allocation
  target_ = &snapshot;
  transitionTime_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  transitionElapsed_ = 0.0f;
  Update(0.0f);
}

void AudioMixer::Update(float deltaSeconds) {
  if (target_ != nullptr) {
    transitionElapsed_ = std::min(transitionElapsed_ + std::max(deltaSeconds, 0.0f), transitionTime_);
    // A zero-length transition counts as finished, which also avoids 0 / 0. With 0.5 s of 2 s
    // elapsed t is 0.25, so a fade from 0 to -20 dB stands at -5.
    float t = transitionTime_ > 0.0f ? transitionElapsed_ / transitionTime_ : 1.0f;
    for (size_t i = 0; i < groups_.size(); ++i) {
      float to = target_->VolumeOf(*groups_[i]);
      snapshotDb_[i] = t >= 1.0f ? to : fromDb_[i] + (to - fromDb_[i]) * t;
    }
  }
  // Overrides are written to volumeDb_ only, after this copy, so snapshotDb_ keeps the pure blend.
  for (size_t i = 0; i < groups_.size(); ++i) groups_[i]->volumeDb_ = snapshotDb_[i];
  for (const Exposed& entry : exposed_)
    if (entry.set) entry.group->volumeDb_ = entry.valueDb;
  for (auto& group : groups_) {  // parents come first, so their gains are ready
    float own = DbToGain(group->volumeDb_);
    // Gains multiply along the tree: a group at -20 dB under a parent with gain 0.1 gets 0.1 * 0.1
    // = 0.01.
    group->gain_ = group->parent_ != nullptr ? own * group->parent_->gain_ : own;
  }
}

void AudioMixer::UpdateAll(float deltaSeconds) {
  for (AudioMixer* mixer : LiveMixers()) mixer->Update(deltaSeconds);
}

// Groups are read first because exposed parameters and snapshots look them up by name. Entries
// that are not objects are skipped, but the first invalid one sets `error` and returns null,
// discarding the half-built mixer.
std::unique_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::ordered_json& json, std::string& error) {
  auto text = [](const nlohmann::ordered_json& object, const char* key) -> std::string {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  auto array = [](const nlohmann::ordered_json& object, const char* key) -> const nlohmann::ordered_json* {
    // Static because a pointer to it is returned; a missing or mistyped list then simply reads as
    // empty.
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::array();
    auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : &empty;
  };
  if (!json.is_object()) {
    error = "a mixer is a JSON object";
    return nullptr;
  }
  auto mixer = std::make_unique<AudioMixer>(text(json, "name"));
  for (const auto& entry : *array(json, "groups")) {
    if (!entry.is_object()) continue;
    std::string name = text(entry, "name");
    // The parent must be the master or an earlier entry, so the file has to list parents before
    // children.
    std::shared_ptr<AudioMixerGroup> parent = mixer->FindGroup(text(entry, "parent"));
    if (name.empty() || parent == nullptr || mixer->AddGroup(name, parent.get()) == nullptr) {
      error = "bad mixer group \"" + name + "\"";
      return nullptr;
    }
  }
  for (const auto& entry : *array(json, "exposedParameters")) {
    if (!entry.is_object()) continue;
    std::shared_ptr<AudioMixerGroup> group = mixer->FindGroup(text(entry, "group"));
    if (group == nullptr || !mixer->ExposeVolume(text(entry, "name"), *group)) {
      error = "bad exposed parameter \"" + text(entry, "name") + "\"";
      return nullptr;
    }
  }
  for (const auto& entry : *array(json, "snapshots")) {
    if (!entry.is_object()) continue;
    std::vector<AudioMixerSnapshot::GroupVolume> volumes;
    for (const auto& volume : *array(entry, "volumes")) {
      if (!volume.is_object()) continue;
      std::shared_ptr<AudioMixerGroup> group = mixer->FindGroup(text(volume, "group"));
      auto value = volume.find("volume");
      if (group == nullptr || value == volume.end() || !value->is_number()) {
        error = "bad volume in snapshot \"" + text(entry, "name") + "\"";
        return nullptr;
      }
      volumes.push_back({group.get(), value->get<float>()});
    }
    mixer->AddSnapshot(text(entry, "name"), std::move(volumes));
  }
  return mixer;
}

}  // namespace engine
