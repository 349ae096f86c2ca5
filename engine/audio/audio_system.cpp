/*
 * Mirrors enabled sources onto a fixed set of mixer channels and sends only the differences as
 * commands. Each Step updates the mixer groups, gives busy sources a channel, syncs them, renders
 * if there is no device, then advances every source by the frames rendered. Each channel remembers
 * what was last sent and where its source stood after the step, so a jump made by game code shows
 * up as a difference. A full command queue leaves a channel unsynced, and its record is kept for
 * another try.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/log.h"

namespace engine {
namespace {

AudioSystem* current = nullptr;
constexpr int kRenderChunk = 1024;

AudioCommand Command(AudioCommand::Kind kind, int channel) {
  AudioCommand command;
  command.kind = kind;
  command.channel = static_cast<uint16_t>(channel);
  return command;
}

}  // namespace

AudioSystem* AudioSystem::Current() { return current; }

AudioSystem::AudioSystem(Engine& engine, AudioOutput output)
    : engine_(engine), mixer_(kSampleRate, commands_, released_) {
  channels_.resize(VoiceMixer::kChannels);
  used_.reserve(VoiceMixer::kChannels);
  free_.resize(VoiceMixer::kChannels);
  // All channels start free, so the ring is full with its head at slot 0.
  for (int i = 0; i < VoiceMixer::kChannels; ++i) free_[i] = i;
  freeCount_ = free_.size();
  sources_.reserve(256);
  scratch_.resize(2 * kRenderChunk);
  if (output != AudioOutput::Offline) {
    std::string why;
    device_ = SdlAudioDevice::Open(mixer_, kDeviceBufferFrames, why);
    if (device_ == nullptr) Log::Info("Audio: no sound device (" + why + "), mixing offline");
  }
  hook_ = engine_.AddHook(FramePhase::EndOfFrame, [this] { Step(engine_.time().unscaledDeltaTime); });
  // Remembered so that the destructor can make the earlier system current again.
  previous_ = current;
  current = this;
}

AudioSystem::~AudioSystem() {
  engine_.RemoveHook(hook_);
  device_.reset();  // the audio thread stops before the queues go
  if (current == this) current = previous_;
}

void AudioSystem::StartCapture(int maxFrames) {
  capture_.clear();
  capture_.reserve(2 * static_cast<size_t>(std::max(maxFrames, 0)));
  capturing_ = true;
}

bool AudioSystem::Push(AudioCommand&& command) { return commands_.TryPush(std::move(command)); }

void AudioSystem::CollectSources() {
  // A copy: syncing may enable or disable sources. It reuses the reserved buffer.
  sources_.assign(AudioSource::Enabled().begin(), AudioSource::Enabled().end());
}

void AudioSystem::ReleaseChannel(int index, bool stopSound) {
  if (stopSound) {
    Push(Command(AudioCommand::Kind::StopClip, index));
    Push(Command(AudioCommand::Kind::StopOneShots, index));
  }
  channels_[index] = SourceChannel{};
  // Writes at the ring's tail: with 4 slots, head 3 and 2 free, the index goes to slot 1.
  free_[(freeHead_ + freeCount_) % free_.size()] = index;
  ++freeCount_;
  std::erase(used_, index);
}

void AudioSystem::SyncChannel(int index, AudioSource& source) {
  SourceChannel& channel = channels_[index];
  channel.synced = true;

  const auto& group = source.outputAudioMixerGroup();
  float gain = source.mute() ? 0.0f : source.volume() * (group ? group->gain() : 1.0f) * AudioListener::volume();
  // A new channel's recorded gain is -1, which no ordinary gain equals, so its first sync sends
  // parameters. The record changes only after a successful push.
  if (gain != channel.gain || source.pitch() != channel.pitch || source.loop() != channel.loop ||
      source.isPaused() != channel.paused) {
    AudioCommand params = Command(AudioCommand::Kind::SetParams, index);
    params.gain = gain;
    params.pitch = source.pitch();
    params.loop = source.loop();
    params.paused = source.isPaused();
    if (Push(std::move(params))) {
      channel.gain = gain;
      channel.pitch = source.pitch();
      channel.loop = source.loop();
      channel.paused = source.isPaused();
    } else {
      channel.synced = false;
    }
  }

  const bool playing = source.isClipPlaying();
  // The recorded time is where the last Advance left the source, so a different time now means it
  // was restarted or moved with SetTime, and the clip is sent again from there.
  if (playing && (!channel.clipPlaying || source.clip() != channel.clip || source.time() != channel.time)) {
    AudioCommand play = Command(AudioCommand::Kind::PlayClip, index);
    play.clip = source.clip();
    play.startSeconds = source.time();
    if (Push(std::move(play))) {
      channel.clip = source.clip();
      channel.clipPlaying = true;
    } else {
      channel.synced = false;
    }
  } else if (!playing && channel.clipPlaying) {
    if (Push(Command(AudioCommand::Kind::StopClip, index))) {
      channel.clipPlaying = false;
      channel.clip.reset();
    } else {
      channel.synced = false;
    }
  }

  const auto& shots = source.oneShots();
  // New shots sit at the end of the list. If 5 were started and 3 sent, the last 2 are fresh; the
  // cap covers shots that Stop has already removed. Unsigned subtraction stays right when the
  // counter wraps.
  const size_t fresh = std::min<size_t>(source.oneShotsStarted() - channel.oneShotsStarted, shots.size());
  // For example, 3 shots stood after the last step, then Stop and one new shot leave a list of 1
  // with 1 fresh: 0 older shots is less than 3, so the old ones are silenced before the new one
  // goes out.
  if (shots.size() - fresh < channel.oneShots) {  // Stop ran: the older shots are gone
    if (!Push(Command(AudioCommand::Kind::StopOneShots, index))) channel.synced = false;
  }
  // The count rises with each shot sent, so after a full queue the next step resumes at the first
  // unsent shot.
  for (size_t i = shots.size() - fresh; i < shots.size() && channel.synced; ++i) {
    AudioCommand shot = Command(AudioCommand::Kind::PlayOneShot, index);
    shot.clip = shots[i].clip;
    shot.gain = shots[i].volumeScale;
    if (Push(std::move(shot)))
      ++channel.oneShotsStarted;
    else
      channel.synced = false;
  }
  if (channel.synced) channel.oneShotsStarted = source.oneShotsStarted();
}

void AudioSystem::RenderOffline(float deltaSeconds) {
  // The fraction of a frame is carried over so that rounding does not slow playback: 0.0101 s is
  // 484.8 frames, so 484 are rendered and about 0.8 waits for the next call.
  offlineFrameDebt_ += std::max(deltaSeconds, 0.0f) * kSampleRate;
  auto frames = static_cast<int64_t>(offlineFrameDebt_);
  offlineFrameDebt_ -= static_cast<double>(frames);
  while (frames > 0) {
    int chunk = static_cast<int>(std::min<int64_t>(frames, kRenderChunk));
    mixer_.Render(scratch_.data(), chunk);
    if (capturing_) {
      // Room is in stereo frames, two floats each. Keeping within the reserved capacity means the
      // insert never reallocates, and frames beyond it are dropped.
      size_t room = (capture_.capacity() - capture_.size()) / 2;
      size_t keep = std::min(room, static_cast<size_t>(chunk));
      capture_.insert(capture_.end(), scratch_.begin(), scratch_.begin() + 2 * static_cast<std::ptrdiff_t>(keep));
    }
    frames -= chunk;
  }
}

void AudioSystem::Step(float deltaSeconds) {
  // Group gains must be current before SyncChannel reads them.
  AudioMixer::UpdateAll(deltaSeconds);
  // Clips handed back through the release queue are let go here, on the thread that runs Step.
  AudioClipPtr released;
  while (released_.TryPop(released)) released.reset();

  CollectSources();
  for (int index : used_) channels_[index].seen = false;
  for (AudioSource* source : sources_) {
    int index = -1;
    for (int candidate : used_) {
      // An equal address alone is not enough, as the instance ID must match too.
      if (channels_[candidate].instanceId == source->instanceId() && channels_[candidate].source.get() == source) {
        index = candidate;
        break;
      }
    }
    bool busy = source->isClipPlaying() || source->isPaused() || !source->oneShots().empty();
    if (index < 0) {
      // With no free channel the source goes unheard this frame but still advances below, and it
      // asks again on the next step.
      if (!busy || freeCount_ == 0) continue;
      index = free_[freeHead_];
      freeHead_ = (freeHead_ + 1) % free_.size();
      --freeCount_;
      used_.push_back(index);
      channels_[index].source = source;
      channels_[index].instanceId = source->instanceId();
      // Starts the count below the shots already waiting: with 7 started and 2 in the list it is
      // 5, so the sync sends both.
      channels_[index].oneShotsStarted = source->oneShotsStarted() - static_cast<uint32_t>(source->oneShots().size());
    }
    channels_[index].seen = true;
    SyncChannel(index, *source);
  }
  // Runs backwards because ReleaseChannel erases from the list being walked.
  for (size_t i = used_.size(); i-- > 0;) {
    if (!channels_[used_[i]].seen) ReleaseChannel(used_[i], true);  // gone or disabled mid-sound
  }

  // Offline rendering comes before the frame count is read, so this frame's output moves the
  // sources in the same step.
  if (device_ == nullptr) RenderOffline(deltaSeconds);
  int64_t rendered = mixer_.framesRendered();
  // Sources follow mixed output, not the frame time: 480 new frames move them 0.01 s at pitch 1.
  auto seconds = static_cast<float>(static_cast<double>(rendered - framesAdvanced_) / kSampleRate);
  framesAdvanced_ = rendered;
  for (AudioSource* source : sources_) source->Advance(seconds);

  for (size_t i = used_.size(); i-- > 0;) {
    SourceChannel& channel = channels_[used_[i]];
    AudioSource* source = channel.source.get();
    if (source == nullptr) continue;
    // A paused source keeps its channel.
    if (!source->isClipPlaying() && !source->isPaused() && source->oneShots().empty()) {
      ReleaseChannel(used_[i], false);  // ended by itself: what is left of the mix ends on its own
      continue;
    }
    // After a failed push the old record stays, so the next step compares against it and sends
    // again.
    if (!channel.synced) continue;
    channel.clipPlaying = source->isClipPlaying();
    channel.time = source->time();
    channel.oneShots = source->oneShots().size();
  }
}

}  // namespace engine
