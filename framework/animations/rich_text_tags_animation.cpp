/*
 * Animates the text of a label. Each tick turns elapsed time into a curve value, asks each channel
 * for its text at that value and formats the results into the label. Channel i fills placeholder
 * {i} through parameters, which Start sizes to match the channels.
 */
#include "framework/animations/rich_text_tags_animation.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/math/scalar.h"

namespace framework {

void RichTextTagsAnimation::Start(engine::TextLabel* label, std::string format, engine::AnimationCurve curve,
                                  float time, Channels channels) {
  // Checked before any member is assigned, so a rejected call leaves a run in progress untouched.
  if (channels.empty()) {
    engine::Log::Error("RichTextTagsAnimation.richTextTagAnimationChannels can't be null or empty");
    return;
  }
  textComponent = label;
  textFormat = std::move(format);
  animationCurve = std::move(curve);
  animationTime = time;
  richTextTagAnimationChannels = std::move(channels);
  parameters.assign(richTextTagAnimationChannels.size(), std::string());
  animationTimer = 0.0f;
  isPlaying = true;
}

void RichTextTagsAnimation::UpdateObject(float deltaTime) {
  if (!IsPlaying()) return;
  animationTimer += deltaTime;
  // A time of 0 is over at once (and never divides 0 by 0).
  const float normalizedTime = animationTime > 0.0f ? engine::Mathf::Clamp01(animationTimer / animationTime) : 1.0f;
  // Only the time is clamped; the curve's result goes to the channels as it is.
  const float value = animationCurve.Evaluate(normalizedTime);
  for (size_t i = 0; i < richTextTagAnimationChannels.size(); ++i)
    parameters[i] = richTextTagAnimationChannels[i]->Update(value);
  textComponent->SetText(engine::detail::FormatIndexed(textFormat, parameters.data(), parameters.size()));
  // Tested after the text is set, so the last tick still shows the curve's value at time 1.
  if (animationTimer >= animationTime) isPlaying = false;
}

}  // namespace framework
