#pragma once
// Rewrites a styled label from a format with placeholders {0}, {1}, ... filled by channels, along a
// curve over a fixed time. A one-shot object: the caller adds it to a layer, which drops it once it
// has stopped playing, once its label is destroyed, or once the animation itself is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "engine/ui/text_label.h"
#include "framework/animations/rich_text_channels.h"
#include "framework/update/updatable.h"

namespace framework {

class RichTextTagsAnimation : public IUpdatable {
 public:
  using Channels = std::vector<std::shared_ptr<const RichTextTagAnimationChannel>>;

  // An empty channel list is logged as an error and starts nothing.
  void Start(engine::TextLabel* textComponent, std::string textFormat, engine::AnimationCurve animationCurve,
             float animationTime, Channels richTextTagAnimationChannels);
  void Stop() { isPlaying = false; }
  bool IsPlaying() const { return isPlaying && textComponent; }

  bool CanBeRemovedFromUpdate() const override { return !IsPlaying(); }
  void UpdateObject(float deltaTime) override;
  std::shared_ptr<const UpdatableLife> Life() const override { return lifetime.life(); }

 private:
  engine::Ref<engine::TextLabel> textComponent;
  std::string textFormat;
  engine::AnimationCurve animationCurve;
  float animationTime = 0.0f;
  Channels richTextTagAnimationChannels;
  std::vector<std::string> parameters;
  float animationTimer = 0.0f;
  bool isPlaying = false;
  UpdatableLifetime lifetime;
};

}  // namespace framework
