/*
 * Holds pass on just the calls that flip their own flag, so the shared count stays right, and it
 * moves even without a camera to switch.
 */
#include "game/ui/render_scenes/preview_screens.h"

#include "game/data/the.h"
#include "game/flow/camera/camera_animator.h"

namespace game {

void PreviewScreens::Change(int delta) {
  s_Open += delta;
  if (CameraAnimator* camera = The::CameraAnimator()) camera->SetRenderEnabled(s_Open == 0);
}

void PreviewScreenHold::Acquire() {
  if (held_) return;
  held_ = true;
  PreviewScreens::Change(+1);
}

void PreviewScreenHold::Release() {
  if (!held_) return;
  held_ = false;
  PreviewScreens::Change(-1);
}

}  // namespace game
