/*
 * Registers two components under the names templates use for them; RendererBlinker also exposes
 * starting and stopping as named operations, while AnimationPlayer has none.
 */
#include "framework/animations/animation_components.h"

#include "engine/resources/template_fields.h"
#include "framework/animations/animation_player.h"
#include "framework/animations/renderer_blinker.h"

namespace framework {

void RegisterAnimationComponents() {
  engine::RegisterTemplateComponent<RendererBlinker>("RendererBlinker").Operation("StartBlinking", &RendererBlinker::StartBlinking).Operation("Stop", &RendererBlinker::Stop);
  engine::RegisterTemplateComponent<AnimationPlayer>("AnimationPlayer");
}

}  // namespace framework
