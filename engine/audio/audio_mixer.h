#pragma once
// A tree of mixer groups with snapshots and exposed volume parameters, all in decibels
// (-80 dB and below is silence). A value set through an exposed parameter wins over every
// snapshot until it is cleared. Snapshot transitions move each group's volume linearly in
// decibels over the given time. Main thread only; the audio system reads the groups' gains.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_mixer_group.h"

namespace engine {

class AudioMixer;

class AudioMixerSnapshot {
 public:
  struct GroupVolume {
    AudioMixerGroup* group;
    float volumeDb;
  };
  const std::string& name() const { return name_; }
  AudioMixer* audioMixer() const { return mixer_; }
  // The volume this snapshot gives a group; groups it does not list get 0 dB.
  float VolumeOf(const AudioMixerGroup& group) const;
  // Same as AudioMixer::TransitionToSnapshot(*this, seconds).
  void TransitionTo(float seconds);

 private:
  friend class AudioMixer;
  std::string name_;
  AudioMixer* mixer_ = nullptr;
  std::vector<GroupVolume> volumes_;
};

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;
  static float DbToGain(float db);

  // The master group is made with the mixer and is the root of the tree.
  AudioMixer(std::string name, std::string masterGroupName = "Master");
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
  // Null parent: under the master. Names are unique; a taken name returns null.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  // Exposes a group's volume under a parameter name; false when the name is taken.
  bool ExposeVolume(std::string parameter, AudioMixerGroup& group);
  // Sets an exposed parameter (clamped to -80..20 dB); false for an unknown name.
  bool SetFloat(std::string_view parameter, float valueDb);
  // The parameter's current value; false for an unknown name.
  bool GetFloat(std::string_view parameter, float& valueDb) const;
  // Hands the parameter back to the snapshots; false for an unknown name.
  bool ClearFloat(std::string_view parameter);

  // The first snapshot added is the mixer's starting state.
  AudioMixerSnapshot& AddSnapshot(std::string name, std::vector<AudioMixerSnapshot::GroupVolume> volumes);
  AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
  // A snapshot of another mixer is ignored. seconds <= 0 applies it at once.
  void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
  const AudioMixerSnapshot* targetSnapshot() const { return target_; }

  // Moves transitions on (real seconds) and recomputes the groups' gains. Never allocates.
  void Update(float deltaSeconds);
  // Updates every mixer alive; the audio system calls it once per frame.
  static void UpdateAll(float deltaSeconds);

  // JSON form:
  //   {"name":"MainMixer","groups":[{"name":"Music","parent":"Master"}, ...],
  //    "exposedParameters":[{"name":"MusicVolume","group":"Music"}, ...],
  //    "snapshots":[{"name":"Default","volumes":[{"group":"Music","volume":-6.0}, ...]}, ...]}
  // The master group is "Master"; a group's parent must come before it. Null with the reason in
  // error for a wrong shape or an unknown name.
  static std::unique_ptr<AudioMixer> FromJson(const nlohmann::ordered_json& json, std::string& error);

 private:
  struct Exposed {
    std::string name;
    AudioMixerGroup* group;
    bool set = false;
    float valueDb = 0.0f;
  };
  const Exposed* FindExposed(std::string_view parameter) const;

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;  // parents before children
  std::vector<Exposed> exposed_;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  const AudioMixerSnapshot* target_ = nullptr;
  std::vector<float> snapshotDb_;  // per group, the value the snapshots give now
  std::vector<float> fromDb_;      // per group, where the running transition started
  float transitionTime_ = 0.0f;
  float transitionElapsed_ = 0.0f;
};

}  // namespace engine
