#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
  return true;
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
    if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
  return *root;
}

}  // namespace engine
