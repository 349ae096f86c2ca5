/*
 * Rebuilds the mesh as one rectangle of the texture in the graphic's colour, or leaves it empty
 * without a RectTransform.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh) {
  mesh.Clear();
  const RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  mesh.AddRect(texture_.get(), rect->rect(), uvRect_, Color32::From(color()));
}

}  // namespace engine
