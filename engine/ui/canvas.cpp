/*
 * Finds a canvas's place in its tree by walking up the parent transforms, and registers it with
 * the UiSystem while it is enabled.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
  return true;
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  // Each canvas found replaces the last, so the topmost wins.
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
    if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
  return *root;
}

void Canvas::OnEnable() { UiSystem::Join(*this); }
void Canvas::OnDisable() { UiSystem::Leave(*this); }

void Canvas::ForceUpdateCanvases() {
  // Without a UiSystem this does nothing.
  if (UiSystem* ui = UiSystem::Find()) ui->UpdateCanvases();
}

}  // namespace engine
